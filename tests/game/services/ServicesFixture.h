#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/LogUtils.h"
#include "game/services/Analytics.h"
#include "game/services/DayManager.h"
#include "support/LogCapture.h"

// Unix milliseconds of a UTC date-time.
inline int64_t UtcMs(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    using namespace std::chrono;
    sys_days day = year_month_day{year{y}, month{mo}, std::chrono::day{d}};
    return duration_cast<milliseconds>(day.time_since_epoch()).count() +
           ((h * 60 + mi) * 60 + s) * 1000LL + ms;
}

// A fresh folder under the system temp dir, removed afterwards.
class TempDir {
  public:
    TempDir() {
        static int counter = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("trapwise-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Each test gets its own in-memory store, recording analytics services, the
// game log switched on and captured, and a fixed clock in UTC.
class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Bind(&store);
        savedIsLog_ = LogUtils::isLog;
        LogUtils::isLog = true;
        recorder = Analytics::InstallRecording();
        SetClock(UtcMs(2024, 3, 10, 12), 0);
    }
    void TearDown() override {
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
    LogCapture log;
    int64_t now = 0;

  private:
    bool savedIsLog_ = false;
};
