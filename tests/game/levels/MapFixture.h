/*
 * Gives each test a temporary resource root and a headless host that runs on it, along with
 * helpers that write Tiled maps as JSON. SetUp points the process-wide resource and project state
 * at the new root, and TearDown drops the host before it deletes the files. A derived fixture must
 * call MapFixture::SetUp before it writes anything or uses world(), because the root and the host
 * do not exist until then. The static builders make the property and object values that WriteMap
 * puts in a map.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "game/gameplay/level/TiledProject.h"
#include "support/LogCapture.h"

// A resource root of its own, for maps written by the test, on a headless
// host (its world has the engine's systems and components).
class MapFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        // The process id keeps test programs that run side by side apart, and the counter does the
        // same for tests within one program. A folder left by an earlier process with the same id
        // is removed first.
        root_ = std::filesystem::temp_directory_path() /
                ("trapwise-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Levels");
        engine::HostOptions options;
        options.assetsDir = root_.string();
        options.dataDir = (root_ / "data").string();
        options.logToFile = false;
        host_ = std::make_unique<engine::HeadlessHost>(options);
        // The root, the cache and the shared project outlive a single test, so they are reset
        // here. Otherwise a test could get a file of the same name from the previous root.
        engine::Resources::SetRoot(root_.string());
        engine::Resources::ClearCache();
        TiledProject::ResetShared();
    }
    void TearDown() override {
        // The host and its world go first, while their files still exist. The error code keeps a
        // failed removal from throwing.
        host_.reset();
        TiledProject::ResetShared();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    engine::World& world() { return host_->world(); }

    // The game's own assets under the root, so a level plays with the game's
    // scene around it (maps written after this still go in).
    void CopyGameAssets() {
        // Files of the same name are overwritten, so a test that replaces one of the game's files
        // must write it after this call.
        std::filesystem::copy(TRAPWISE_ASSETS_DIR, root_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        engine::Resources::ClearCache();
    }

    // Makes missing folders and replaces an existing file. Binary mode keeps line ends and sound
    // data exactly as given.
    void Write(const std::string& relative, const std::string& text) {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A 10 x 8 map of 100-pixel tiles under "Levels/<name>.tmj".
    void WriteMap(const std::string& name, nlohmann::json objects,
                  nlohmann::json mapProperties = nlohmann::json::array(),
                  nlohmann::json extraLayers = nlohmann::json::array()) {
        // The object layer goes in after the extra ones, and Tiled draws later layers on top.
        nlohmann::json layers = extraLayers;
        layers.push_back(
            {{"type", "objectgroup"}, {"id", 99}, {"name", "Objects"}, {"objects", objects}});
        nlohmann::json map = {{"type", "map"},
                              {"version", "1.8"},
                              {"orientation", "orthogonal"},
                              {"width", 10},
                              {"height", 8},
                              {"tilewidth", 100},
                              {"tileheight", 100},
                              {"infinite", false},
                              {"layers", layers},
                              {"tilesets", nlohmann::json::array()},
                              {"properties", mapProperties}};
        // Indented output puts a space after each colon, and LevelWatcherTest searches the text
        // for exactly that form.
        Write("Levels/" + name + ".tmj", map.dump(1));
    }

  public:
    static nlohmann::json Prop(const std::string& name, const std::string& type,
                               nlohmann::json value) {
        return {{"name", name}, {"type", type}, {"value", value}};
    }
    // Position and size are in pixels with y growing downwards, and x and y give the top left
    // corner. An empty class is allowed.
    static nlohmann::json Rect(int id, const std::string& name, const std::string& cls, float x,
                               float y, float w, float h,
                               nlohmann::json props = nlohmann::json::array()) {
        return {{"id", id},    {"name", name},  {"type", cls},
                {"x", x},      {"y", y},        {"width", w},
                {"height", h}, {"rotation", 0}, {"properties", props}};
    }
    // Tiled stores a point as an object without size that carries a "point" flag, so it is built
    // from a Rect.
    static nlohmann::json Point(int id, const std::string& name, const std::string& cls, float x,
                                float y, nlohmann::json props = nlohmann::json::array()) {
        nlohmann::json o = Rect(id, name, cls, x, y, 0, 0, props);
        o["point"] = true;
        return o;
    }

  protected:
    std::filesystem::path root_;
    std::unique_ptr<engine::HeadlessHost> host_;
};
