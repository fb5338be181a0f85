#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "support/LogCapture.h"
#include "support/ServicesSetup.h"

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
class ServicesFixture : public ::testing::Test, protected ServicesSetup {
  protected:
    void SetUp() override { SetUpServices(UtcMs(2024, 3, 10, 12)); }
    void TearDown() override { TearDownServices(); }

    LogCapture log;
};
