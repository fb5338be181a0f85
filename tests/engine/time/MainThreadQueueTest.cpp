/*
 * Checks that work posted to a World's main-thread queue runs inside World::Frame, ahead of
 * component updates and in posting order. One case posts from a second thread and compares thread
 * ids and log order. The other posts from within running work and reads the frame counter to see
 * where each piece lands.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class Recorder : public Component {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void Update() override { log_.push_back("update"); }

  private:
    std::vector<std::string>& log_;
};

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsFirstInTheNextFrameOnTheMainThread) {
    World world;
    std::vector<std::string> log;
    world.CreateObject("probe")->AddComponent<Recorder>(log);
    world.Frame(0.125);  // Start runs; from here every frame logs "update"
    log.clear();

    const std::thread::id mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread sdk([&] {
        for (int i = 0; i < 3; ++i)
            world.mainThread().Post([&, i] {
                ranOn = std::this_thread::get_id();
                log.push_back("work " + std::to_string(i));
            });
    });
    // Joining first completes all three posts, so the checks below read the log and the count
    // without a race.
    sdk.join();
    EXPECT_TRUE(log.empty());  // nothing runs until the main thread's next frame
    EXPECT_EQ(world.mainThread().Pending(), 3u);

    world.Frame(0.125);
    EXPECT_EQ(ranOn, mainId);
    EXPECT_EQ(log, (std::vector<std::string>{"work 0", "work 1", "work 2", "update"}));
    EXPECT_EQ(world.mainThread().Pending(), 0u);
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheFollowingFrame) {
    World world;
    std::vector<uint64_t> frames;
    world.mainThread().Post([&] {
        frames.push_back(world.time().frameCount());
        world.mainThread().Post([&] { frames.push_back(world.time().frameCount()); });
    });
    world.Frame(0.125);
    world.Frame(0.125);
    // Running the inner post in the same drain would give {1, 1}, and work that reposts itself
    // could then hold a frame forever.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

}  // namespace
}  // namespace engine
