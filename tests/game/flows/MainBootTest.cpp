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
#include "game/services/AnalyticsRecorder.h"
#include "game/services/RecordingAnalyticsServiceB.h"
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

// Stands in for service A and notes, at the first report (the splash's page,
// pushed when the panel manager starts), what the boot step has loaded by then.
class BootStateProbe : public IAnalyticsServiceA {
  public:
    struct Seen {
        bool reported = false;
        int64_t firstOpenTime = -1;
        int32_t light = -1;
        bool music = true;
    };
    explicit BootStateProbe(Seen& seen) : seen_(seen) {}
    void LogEvent(std::string_view) override { Note(); }
    void LogEvent(std::string_view, const std::vector<AnalyticsParameter>&) override { Note(); }

  private:
    void Note() {
        if (seen_.reported) return;
        seen_.reported = true;
        seen_.firstOpenTime = PrefsUtil::GetLong(PrefsKeys::FirstOpenTime, -1);
        if (PlayerManager* p = PlayerManager::Instance()) seen_.light = p->light();
        if (AudioManager* a = AudioManager::Instance()) seen_.music = a->music();
    }
    Seen& seen_;
};

// The panel manager starts last: the first screen already sees the day, the
// bulbs and the audio switches that the boot step loads before it.
TEST(MainBoot, TheFirstScreenOpensAfterThePlayersStateIsLoaded) {
    uitest::TempDir data;
    engine::HeadlessHost host(uitest::Options(data, TRAPWISE_ASSETS_DIR));
    BootStateProbe::Seen seen;
    auto recorder = std::make_shared<AnalyticsRecorder>();
    Analytics::Install(std::make_unique<BootStateProbe>(seen),
                       std::make_unique<RecordingAnalyticsServiceB>(recorder));
    engine::PlayerPrefs::SetInt(PrefsKeys::PlayerLight, 3);
    engine::PlayerPrefs::SetInt(PrefsKeys::Music, 0);
    engine::PlayerPrefs::Save();
    host.Boot([](engine::World& w) { ASSERT_TRUE(LoadBootScene(w)); });
    host.Frames(1);

    ASSERT_TRUE(seen.reported) << "the splash reported nothing";
    EXPECT_GT(seen.firstOpenTime, 0);
    EXPECT_EQ(seen.light, 3);
    EXPECT_FALSE(seen.music);
}

}  // namespace
