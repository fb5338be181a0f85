#pragma once
#include <cstdint>
#include <memory>

#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/LogUtils.h"
#include "game/services/Analytics.h"
#include "game/services/DayManager.h"

// What a test of the game's services starts from: its own in-memory store,
// recording analytics services, the game log switched on and a device clock
// that reads `now` in one fixed zone. A fixture calls SetUpServices in its
// SetUp and TearDownServices in its TearDown.
class ServicesSetup {
  public:
    // 2024-03-10 12:00 UTC.
    static constexpr int64_t kNoon = 1710072000000;

    void SetUpServices(int64_t nowMs = kNoon) {
        engine::PlayerPrefs::Bind(&store);
        savedIsLog_ = LogUtils::isLog;
        LogUtils::isLog = true;
        recorder = Analytics::InstallRecording();
        SetClock(nowMs, 0);
    }
    void TearDownServices() {
        engine::PlayerPrefs::Bind(nullptr);
        LogUtils::isLog = savedIsLog_;
        // The singleton outlives the fixture its test clock points into.
        DayManager::Instance().SetClock(DayClock::System());
    }

    // The device clock reads nowMs; the zone keeps one offset at all times.
    void SetClock(int64_t nowMs, int64_t offsetSeconds) {
        now = nowMs;
        DayManager::Instance().SetClock(
            {[this] { return now; }, [offsetSeconds](int64_t) { return offsetSeconds; }});
    }

    engine::KeyValueStore store;
    std::shared_ptr<AnalyticsRecorder> recorder;
    int64_t now = 0;

  private:
    bool savedIsLog_ = false;
};
