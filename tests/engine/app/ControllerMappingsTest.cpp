#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/WindowHost.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

// A mapping file in the data folder teaches SDL a controller it does not
// know; a missing file is no news, a broken one is said once.
TEST(ControllerMappings, AFileInTheDataFolderAddsItsControllers) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    fs::path dir = fs::temp_directory_path() / ("trapwise-pads-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const char* guid = "0300000012340000abcd000001000000";
    const fs::path file = dir / engine::WindowHost::kControllerMappingsFile;
    std::ofstream(file) << "# a comment\n"
                        << guid
                        << ",Trapwise Test Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n";
    {
        LogCapture log;
        engine::WindowHost::LoadControllerMappings(file.string());
        EXPECT_EQ(log.Count("Game controller mappings: 1 from"), 1);
    }
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Trapwise Test Pad"), std::string::npos) << mapping;
    SDL_free(mapping);

    {
        LogCapture log;
        engine::WindowHost::LoadControllerMappings((dir / "none.txt").string());
        EXPECT_TRUE(log.lines.empty());
    }
    fs::remove_all(dir);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
