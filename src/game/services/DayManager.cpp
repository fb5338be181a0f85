#include "game/services/DayManager.h"

#include <cstdio>

#include "engine/log/Log.h"
#include "game/core/LogUtils.h"
#include "game/core/PrefsKeys.h"
#include "game/core/PrefsUtil.h"

using namespace std::chrono;

namespace {
constexpr int64_t kDayMs = 86400000;
// The end of the year 9999 on the local millisecond scale. A stored time
// outside 1970..9999 was not written by this game, and the date arithmetic
// would overflow on it.
constexpr int64_t kLatestMs = 253402300799999;
}  // namespace

DayManager::DayManager() : clock_(DayClock::System()) {}

void DayManager::SetClock(DayClock clock) {
    if (clock.nowUtcMs) clock_.nowUtcMs = std::move(clock.nowUtcMs);
    if (clock.utcOffsetSeconds) clock_.utcOffsetSeconds = std::move(clock.utcOffsetSeconds);
}

void DayManager::Init() {
    GetFirstOpenTime();
    std::string tag = GetDateAndDayTag();
    LogUtils::Log("DayManager: " + tag + "   " + std::to_string(firstOpenTime));
}

void DayManager::GetFirstOpenTime() {
    // A stored text that is not a number reads as -1 too: a first run.
    int64_t value = PrefsUtil::GetLong(PrefsKeys::FirstOpenTime, -1);
    if (value != -1 && (value < 0 || value > kLatestMs)) {
        engine::Log::Warning("DayManager: stored first_open_time " + std::to_string(value) +
                             " is out of range; counted as a first run");
        value = -1;
    }
    if (value == -1) {
        value = DateTime2UnixTime(Now());
        PrefsUtil::SetLong(PrefsKeys::FirstOpenTime, value);
    }
    firstOpenTime = value;
}

int32_t DayManager::GetDay() {
    int64_t nowValue = DateTime2UnixTime(Now());
    // Integer division truncates toward zero, as the stored values always have.
    return static_cast<int32_t>(nowValue / kDayMs - firstOpenTime / kDayMs + 1);
}

std::string DayManager::GetDateAndDayTag() {
    // A tag asked for before the boot step would name 1969; read the stored
    // first-open time instead.
    if (firstOpenTime == -1) GetFirstOpenTime();
    int32_t day = GetDay();
    year_month_day date{floor<days>(UnixTime2DateTime(firstOpenTime))};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    std::string tag = std::string(text) + "-" + std::to_string(day);
    LogUtils::Log("dateAndDayTag: " + tag);
    return tag;
}

int64_t DayManager::DateTime2UnixTime(LocalDateTime dateTime) const {
    return (dateTime - LocalEpoch()).count();
}

DayManager::LocalDateTime DayManager::UnixTime2DateTime(int64_t unixTime) const {
    return LocalEpoch() + milliseconds(unixTime);
}

DayManager::LocalDateTime DayManager::Now() const {
    int64_t utcMs = clock_.nowUtcMs();
    int64_t offset = clock_.utcOffsetSeconds(utcMs >= 0 ? utcMs / 1000 : (utcMs - 999) / 1000);
    return LocalDateTime(milliseconds(utcMs + offset * 1000));
}

DayManager::LocalDateTime DayManager::LocalEpoch() const {
    return LocalDateTime(milliseconds(clock_.utcOffsetSeconds(0) * 1000));
}
