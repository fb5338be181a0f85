// `--level N --watch`: a saved map is rebuilt in the running level, on the
// frame clock, and a broken save leaves the last good version playing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/World.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/level/LevelSession.h"
#include "game/gameplay/level/LevelWatcher.h"
#include "game/levels/MapFixture.h"

using nlohmann::json;

namespace {

// Both the host's frame and the clock given to the watcher advance by this step, so the timing
// does not depend on how fast the machine runs.
constexpr double kStep = double(engine::Time::kFixedDeltaTime);

// SetUp boots a session on a level written by the test, and each test then saves over that level's
// files and lets RunFor advance frames until the watcher reacts.
class LevelWatcherTest : public MapFixture {
  protected:
    void SetUp() override {
        MapFixture::SetUp();
        CopyGameAssets();
        Write("Levels/Config/watched.json", R"({"levelTemplate": "Levels/watched"})");
        WriteLevel({});
        host_->Boot([&](engine::World& w) {
            session_ = LevelRunner::Boot(w, LevelConfig::LoadResource("Levels/Config/watched"),
                                         nullptr, nullptr);
        });
        // The level is checked only after one frame has run, and the watcher is made after that,
        // when the session already has a level to replace.
        host_->Frame(kStep);
        ASSERT_TRUE(session_->level());
        watcher_ = std::make_unique<LevelWatcher>(*session_);
    }
    // The character stands on a floor, the finish far off; signs are tagged.
    void WriteLevel(const std::vector<std::string>& signs) {
        // The "Dead" trigger lies below the floor and runs from x = -1100 to 2100, so it reaches
        // 1100 pixels past either side of the 1000-pixel map.
        json objects = json::array(
            {Rect(1, "Hero", "PlayerController", 100, 500, 80, 100),
             Rect(2, "Flag", "GameFinish", 900, 500, 100, 100),
             Rect(3, "Floor", "", 0, 600, 1000, 100),
             Rect(4, "Out of the level", "", -1100, 900, 3200, 100,
                  json::array({Prop("isTrigger", "bool", true), Prop("tag", "string", "Dead")}))});
        json bounds = Rect(5, "Bounds", "", 0, 0, 0, 0);
        bounds["polygon"] =
            json::array({{{"x", 0}, {"y", 0}}, {{"x", 1000}, {"y", 0}}, {{"x", 1000}, {"y", 800}}});
        objects.push_back(bounds);
        // Signs are numbered from 10 to stay clear of the fixed ids 1 to 5, since the map's
        // properties refer to objects by id.
        int id = 10;
        for (const std::string& tag : signs)
            objects.push_back(
                Rect(id++, tag, "", 300, 300, 50, 50,
                     json::array({Prop("tag", "string", tag), Prop("collider", "bool", false)})));
        // The ids 1 and 5 are those of "Hero" and "Bounds" above.
        WriteMap("watched", objects,
                 json::array({Prop("player", "object", 1), Prop("cameraConfiner", "object", 5)}));
    }
    // Frames until the watcher gives a result or `seconds` of game time pass.
    LevelWatcher::Result RunFor(double seconds) {
        // The loop counts game time, not real time, and stops at the first result that is not
        // None, so a caller sees one result for each save.
        for (int frame = 0; frame * kStep < seconds; ++frame) {
            host_->Frame(kStep);
            clock_ += kStep;
            if (auto r = watcher_->Poll(clock_); r != LevelWatcher::Result::None) return r;
        }
        return LevelWatcher::Result::None;
    }
    bool Has(const char* tag) { return world().FindWithTag(tag) != nullptr; }

    LevelSession* session_ = nullptr;
    std::unique_ptr<LevelWatcher> watcher_;
    double clock_ = 0;
};

TEST_F(LevelWatcherTest, ASavedMapIsRebuiltWithinASecondAndABrokenOneKeepsTheLastGood) {
    LogCapture log;
    EXPECT_EQ(RunFor(1), LevelWatcher::Result::None) << "nothing changed";

    WriteLevel({"Sign"});
    EXPECT_EQ(RunFor(1), LevelWatcher::Result::Reloaded);
    EXPECT_TRUE(Has("Sign"));
    // One more frame runs after the reload before the players are counted, so that the old level's
    // objects have gone.
    host_->Frame(kStep);
    EXPECT_EQ(world().FindAllWithTag("Player").size(), 1u) << "the old version is gone";

    // Tiled writes in place: half a file is tried again, not taken as broken.
    Write("Levels/watched.tmj", "{\"type\": \"map\", \"layers\": [");
    // Three polling periods give the watcher time to read the half-written file more than once,
    // and it must still report neither a reload nor a failure.
    EXPECT_EQ(RunFor(LevelWatcher::kPollSeconds * 3), LevelWatcher::Result::None);
    WriteLevel({"Sign", "Post"});
    EXPECT_EQ(RunFor(1), LevelWatcher::Result::Reloaded);
    EXPECT_TRUE(Has("Post"));

    // A version that does not build: its problems, and the last good one plays on.
    WriteLevel({"Sign", "Post"});
    // The lambda reads the good map in full before Write opens the same file. The pattern is 10
    // characters long and first matches the floor, the first object without a class. The result is
    // still valid JSON, so the failure comes from building the level, not from parsing the file.
    Write("Levels/watched.tmj", [&] {
        std::ifstream in(root_ / "Levels/watched.tmj");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        text.replace(text.find("\"type\": \"\""), 10, "\"type\": \"Sawblade\"");
        return text;
    }());
    EXPECT_EQ(RunFor(1), LevelWatcher::Result::Failed);
    ASSERT_FALSE(watcher_->problems().empty());
    EXPECT_NE(watcher_->problems().front().find("unknown class 'Sawblade'"), std::string::npos)
        << watcher_->problems().front();
    // "Post" came with the last good save, so finding it shows that the failed build did not take
    // the running level down.
    EXPECT_TRUE(Has("Post"));
    EXPECT_TRUE(session_->level());
    EXPECT_EQ(session_->outcome(), LevelOutcome::None);
}

// Only the asset is saved here and the map stays as it was, so this covers the watch on the config
// file.
TEST_F(LevelWatcherTest, AnAssetSavedWithAnotherSettingRebuildsTheLevelInIt) {
    LogCapture log;
    Write("Levels/Config/watched.json",
          R"({"levelTemplate": "Levels/watched", "setting": "snow"})");
    EXPECT_EQ(RunFor(1), LevelWatcher::Result::Reloaded);
    EXPECT_EQ(session_->config->setting->name, "snow");
}

}  // namespace
