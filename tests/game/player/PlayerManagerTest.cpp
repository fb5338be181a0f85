/*
 * Tests how PlayerManager loads, changes, announces and saves its count of lights. Bind puts a
 * KeyValueStore behind PlayerPrefs, Boot builds a wallet in a new world and subscribes to it, and
 * InitManager then loads the count. From there each test compares three views of the same number:
 * light(), the stored value and the announced values in heard. A store must be bound before the
 * wallet is initialised and must outlive its use through PlayerPrefs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/World.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefsKeys.h"
#include "game/player/PlayerManager.h"
#include "support/LogCapture.h"

namespace {

// A wallet on its own object in a fresh world, over a store bound to
// PlayerPrefs; every count the wallet announces is kept in order.
class PlayerManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Bind(std::make_unique<engine::KeyValueStore>()); }
    void TearDown() override {
        // The wallet goes with its world while the store is still bound; only then is PlayerPrefs
        // detached, before the store member itself is destroyed.
        world.reset();
        engine::PlayerPrefs::Bind(nullptr);
    }

    void Bind(std::unique_ptr<engine::KeyValueStore> s) {
        // Binds the new store before the assignment below destroys the old one, so PlayerPrefs is
        // not left pointing at freed memory. The pointer must also be read before the move empties
        // s.
        engine::PlayerPrefs::Bind(s.get());
        store = std::move(s);
    }
    // A new world with a new wallet, as after a restart.
    PlayerManager& Boot() {
        world.reset();
        world = std::make_unique<engine::World>();
        wallet = world->CreateObject("Main")->AddComponent<PlayerManager>();
        // Subscribes before the test calls InitManager, so the announcement made while loading is
        // heard too. That is why Boot leaves InitManager to its caller.
        wallet->onLightValueChanged.Subscribe([this](int32_t v) { heard.push_back(v); });
        return *wallet;
    }
    // The unusual default tells a missing key from a stored 0.
    int32_t Stored() const { return store->GetInt(PrefsKeys::PlayerLight, -999); }

    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::World> world;
    // Owned by the world, so it dangles after world.reset() until the next Boot.
    PlayerManager* wallet = nullptr;
    // Kept across Boot calls; a test that restarts has to clear it to see only the new wallet's
    // values.
    std::vector<int32_t> heard;
    LogCapture log;
};

TEST_F(PlayerManagerTest, InitLoadsTheStoredCountOrZeroAndAnnouncesIt) {
    Boot().InitManager();
    EXPECT_EQ(wallet->light(), 0);
    EXPECT_EQ(heard, std::vector<int32_t>{0});

    // Written straight to the store, past the running wallet, so only the next load can pick it
    // up.
    store->SetInt(PrefsKeys::PlayerLight, 7);
    heard.clear();
    Boot().InitManager();
    EXPECT_EQ(wallet->light(), 7);
    EXPECT_EQ(heard, std::vector<int32_t>{7});
}

struct UseCase {
    int32_t start, use;
    bool taken;
    int32_t after;
};

TEST_F(PlayerManagerTest, UseLightTakesOnlyWhatTheCountHolds) {
    const UseCase cases[] = {
        {0, 1, false, 0},                   // nothing to take
        {2, 5, false, 2},                   // not enough
        {3, 3, true, 0},                    // exactly enough
        {5, 1, true, 4},  {5, 0, true, 5},  // taking nothing still counts as a change
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", use " << c.use);
        store->SetInt(PrefsKeys::PlayerLight, c.start);
        Boot().InitManager();
        // Drops the announcement of the load, leaving only what UseLight causes. A refused use
        // must then leave the list empty.
        heard.clear();

        EXPECT_EQ(wallet->UseLight(c.use), c.taken);
        EXPECT_EQ(wallet->light(), c.after);
        EXPECT_EQ(Stored(), c.after);
        EXPECT_EQ(heard, c.taken ? std::vector<int32_t>{c.after} : std::vector<int32_t>{});
    }
}

TEST_F(PlayerManagerTest, EveryChangeIsAnnouncedBeforeItIsWritten) {
    store->SetInt(PrefsKeys::PlayerLight, 5);
    Boot().InitManager();
    std::vector<int32_t> storedWhenHeard;
    // Reads the store from inside the announcement. Adding 1 to 5 is heard while 5 is still
    // stored, and using 2 of the 6 is heard while 6 is stored; the 4 is there only afterwards.
    wallet->onLightValueChanged.Subscribe([&](int32_t) { storedWhenHeard.push_back(Stored()); });

    wallet->AddLight(1);
    EXPECT_TRUE(wallet->UseLight(2));
    EXPECT_EQ(storedWhenHeard, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(Stored(), 4);
}

TEST_F(PlayerManagerTest, AddedBulbsSurviveARestartOfTheGame) {
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal clears what an earlier run with the same id may have left.
    const auto dir =
        std::filesystem::temp_directory_path() / ("trapwise-wallet-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string file = (dir / "prefs.sqlite3").string();

    Bind(std::make_unique<engine::KeyValueStore>(file));
    Boot().InitManager();
    wallet->AddLight(1);
    wallet->AddLight(2);
    EXPECT_TRUE(wallet->UseLight(1));

    // Nothing else saves: the wallet's own saves must have reached the file.
    world.reset();
    engine::PlayerPrefs::Bind(nullptr);
    // Destroys the first store, so the count read next can come only from the file: 1 + 2 - 1 = 2.
    store.reset();
    Bind(std::make_unique<engine::KeyValueStore>(file));
    heard.clear();
    Boot().InitManager();
    EXPECT_EQ(wallet->light(), 2);
    EXPECT_EQ(heard, std::vector<int32_t>{2});

    world.reset();
    engine::PlayerPrefs::Bind(nullptr);
    // The store is released before its folder is deleted. TearDown repeats the two steps above,
    // which does no harm on an empty world and an unbound store.
    store.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(PlayerManagerTest, AfterEveryValueIsErasedTheReloadedCountIsZero) {
    store->SetInt(PrefsKeys::PlayerLight, 12);
    Boot().InitManager();
    heard.clear();

    engine::PlayerPrefs::DeleteAll();
    // Loads again on the same wallet, which must replace the 12 it held with the default instead
    // of keeping it.
    wallet->InitManager();
    EXPECT_EQ(wallet->light(), 0);
    EXPECT_EQ(heard, std::vector<int32_t>{0});
}

TEST_F(PlayerManagerTest, CountsPastThe32BitRangeStopAtItsEnds) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    store->SetInt(PrefsKeys::PlayerLight, kMax - 1);
    Boot().InitManager();
    // The sum would be four past the largest int32_t; it must stop at the maximum, not wrap round
    // to a negative count.
    wallet->AddLight(5);
    EXPECT_EQ(wallet->light(), kMax);

    // A negative use passes the check and adds.
    EXPECT_TRUE(wallet->UseLight(-5));
    EXPECT_EQ(wallet->light(), kMax);

    store->SetInt(PrefsKeys::PlayerLight, kMin + 1);
    Boot().InitManager();
    // The lower end mirrors the upper one: four below the minimum stops at the minimum, and that
    // value is also what gets stored.
    wallet->AddLight(-5);
    EXPECT_EQ(wallet->light(), kMin);
    EXPECT_EQ(Stored(), kMin);
}

TEST_F(PlayerManagerTest, AListenerMayLeaveWhileTheChangeIsAnnounced) {
    Boot().InitManager();
    int calls = 0;
    int id = 0;
    // The listener captures id by reference because its value is known only once Subscribe has
    // returned. It removes itself during the first announcement, so the second must not reach it,
    // while the listener from Boot still hears both.
    id = wallet->onLightValueChanged.Subscribe([&](int32_t) {
        ++calls;
        wallet->onLightValueChanged.Unsubscribe(id);
    });
    heard.clear();
    wallet->AddLight(1);
    wallet->AddLight(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, (std::vector<int32_t>{1, 2}));
}

}  // namespace
