#include <gtest/gtest.h>

#include "../ui/PanelFixture.h"
#include "engine/app/HeadlessHost.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/AdManager.h"
#include "game/app/GameBoot.h"
#include "game/app/Main.h"
#include "game/core/EventManager.h"
#include "game/core/PrefsKeys.h"
#include "game/core/PrefsUtil.h"
#include "game/gameplay/AudioManager.h"
#include "game/player/PlayerManager.h"
#include "game/services/Analytics.h"
#include "game/ui/ToastManager.h"

namespace {

template <class T>
size_t CountInWorld(engine::World& w) {
    size_t n = 0;
    for (auto& root : w.roots()) n += root->GetComponentsInChildren<T>(true).size();
    return n;
}

// A second boot object (a scene loaded twice) must not bring a second set of
// managers to life: each duplicate removes itself and the first ones stay.
TEST(MainBoot, ASecondBootObjectLeavesOneSetOfManagers) {
    uitest::TempDir data;
    engine::HeadlessHost host(uitest::Options(data, TRAPWISE_ASSETS_DIR));
    Analytics::InstallRecording();
    host.Boot([](engine::World& w) { ASSERT_TRUE(LoadBootScene(w)); });
    Main* first = Main::Instance();
    ASSERT_NE(first, nullptr);
    EventManager* bus = EventManager::Instance();
    host.world().CreateObject("Main (copy)")->AddComponent<Main>();
    host.Frames(2);

    EXPECT_EQ(Main::Instance(), first);
    EXPECT_EQ(EventManager::Instance(), bus);
    EXPECT_EQ(CountInWorld<Main>(host.world()), 1u);
    EXPECT_EQ(CountInWorld<ToastManager>(host.world()), 1u);
    EXPECT_EQ(CountInWorld<EventManager>(host.world()), 1u);
    EXPECT_EQ(CountInWorld<AdManager>(host.world()), 1u);
    EXPECT_EQ(CountInWorld<PlayerManager>(host.world()), 1u);
    EXPECT_EQ(CountInWorld<AudioManager>(host.world()), 1u);
    EXPECT_NE(host.Find("Main (copy)"), nullptr);  // only its components went
}

// The boot step runs once before the first frame's updates: the first-open
// time is recorded and the persisted switches are read back as stored.
TEST(MainBoot, BootStepRecordsFirstOpenAndLoadsStoredState) {
    uitest::TempDir data;
    {
        engine::HeadlessHost host(uitest::Options(data, TRAPWISE_ASSETS_DIR));
        Analytics::InstallRecording();
        engine::PlayerPrefs::SetInt(PrefsKeys::PlayerLight, 3);
        engine::PlayerPrefs::Save();
        host.Boot([](engine::World& w) { ASSERT_TRUE(LoadBootScene(w)); });
        EXPECT_EQ(PrefsUtil::GetLong(PrefsKeys::FirstOpenTime, -1), -1);
        host.Frames(1);
        EXPECT_GT(PrefsUtil::GetLong(PrefsKeys::FirstOpenTime, -1), 0);
        EXPECT_EQ(PlayerManager::Instance()->light(), 3);
    }
}

}  // namespace
