#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "support/LogCapture.h"

using engine::Resources;
namespace fs = std::filesystem;

namespace {

const std::string kRoot = TRAPWISE_SOURCE_DIR "/tests/data/assets";

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override { Resources::SetRoot(kRoot); }
};

TEST_F(ResourcesTest, ResolvesPathsInsideTheRootAndRefusesTheRest) {
    struct Case {
        std::string path;
        std::vector<std::string> exts;
        std::string expect;  // relative to the root; empty: not found
        bool refused;
    };
    const Case cases[] = {
        {"Config/a", {".json"}, "Config/a.json", false},
        {"Config/a.json", {".json"}, "Config/a.json", false},
        {"Config//./a", {".json"}, "Config/a.json", false},
        {"Sprites/icon", {".png", ".svg"}, "Sprites/icon.png", false},
        {"Sprites/icon", {".svg", ".png"}, "Sprites/icon.svg", false},
        {"Sprites/icon", {".ogg"}, "", false},
        {"Config/missing", {".json"}, "", false},
        {"Config", {".json"}, "", false},
        {"", {".json"}, "", false},
        {"../assets/Config/a", {".json"}, "", true},
        {"Config/../../assets/Config/a", {".json"}, "", true},
        {"/etc/passwd", {""}, "", true},
        {kRoot + "/Config/a", {".json"}, "", true},
        {"Config\\a", {".json"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        std::string got = Resources::ResolveFile(c.path, c.exts);
        if (c.expect.empty())
            EXPECT_EQ(got, "");
        else
            EXPECT_EQ(fs::path(got).lexically_normal(),
                      fs::path(kRoot + "/" + c.expect).lexically_normal());
        EXPECT_EQ(log.Count("refused path"), c.refused ? 1 : 0);
        EXPECT_EQ(log.lines.size(), c.refused ? 1u : 0u);
    }
}

TEST_F(ResourcesTest, LoadJsonCachesAndReportsBrokenFilesOnce) {
    LogCapture log;
    auto a = Resources::LoadJson("Config/a");
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)["order"], 1);
    EXPECT_EQ(Resources::LoadJson("Config/a"), a) << "cached";

    EXPECT_EQ(Resources::LoadJson("Config/nothing"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "a missing resource is the caller's to report";

    EXPECT_EQ(Resources::LoadJson("Config/broken"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Config/broken"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("Config/broken.json"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find("parse error"), std::string::npos) << log.lines[0].text;
}

TEST_F(ResourcesTest, ListsAndLoadsAFolderSortedAndNotRecursive) {
    EXPECT_EQ(Resources::ListFolder("Config", {".json"}),
              (std::vector<std::string>{"Config/a", "Config/b", "Config/broken"}));
    EXPECT_EQ(Resources::ListFolder("Config/", {".txt"}),
              (std::vector<std::string>{"Config/notes"}));
    EXPECT_EQ(Resources::ListFolder("Sprites", {}), (std::vector<std::string>{"Sprites/icon"}));
    EXPECT_TRUE(Resources::ListFolder("Nothing", {".json"}).empty());

    LogCapture log;
    auto all = Resources::LoadAllJson("Config");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].path, "Config/a");
    EXPECT_EQ((*all[1].json)["name"], "b");
    EXPECT_TRUE(Resources::LoadAllJson("Nothing").empty());
    EXPECT_TRUE(Resources::ListFolder("..", {}).empty());
    EXPECT_EQ(log.Count("refused path '..'"), 1);
}

// Links inside the root that lead out of it are refused like "..".
class ResourceLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "trapwise-res-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        base_ = tmpl;
        fs::create_directories(base_ / "root" / "Inside");
        fs::create_directories(base_ / "outside");
        std::ofstream(base_ / "outside" / "secret.json") << "{\"secret\": true}";
        std::ofstream(base_ / "root" / "Inside" / "real.json") << "{}";
        fs::create_symlink(base_ / "outside" / "secret.json",
                           base_ / "root" / "Inside" / "out.json");
        fs::create_directory_symlink(base_ / "outside", base_ / "root" / "Away");
        fs::create_symlink("real.json", base_ / "root" / "Inside" / "alias.json");
        Resources::SetRoot((base_ / "root").string());
    }
    void TearDown() override {
        Resources::SetRoot(kRoot);
        fs::remove_all(base_);
    }
    fs::path base_;
};

TEST_F(ResourceLinkTest, LinksLeadingOutAreRefused) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadJson("Inside/out"), nullptr);
    EXPECT_EQ(Resources::LoadJson("Away/secret"), nullptr);
    EXPECT_TRUE(Resources::ListFolder("Away", {".json"}).empty());
    EXPECT_EQ(log.Count("leads outside the resource folder"), 3);
    EXPECT_NE(Resources::LoadJson("Inside/alias"), nullptr) << "a link that stays inside is fine";
    EXPECT_EQ(Resources::ListFolder("Inside", {".json"}),
              (std::vector<std::string>{"Inside/alias", "Inside/real"}));
}

}  // namespace
