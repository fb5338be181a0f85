/*
 * Builds a DayClock from the system time and the local time zone.
 */
#include "game/services/DayClock.h"

#include <chrono>
#include <ctime>

DayClock DayClock::System() {
    DayClock clock;
    clock.nowUtcMs = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
    clock.utcOffsetSeconds = [](int64_t utcSeconds) -> int64_t {
        std::time_t t = static_cast<std::time_t>(utcSeconds);
        std::tm local{};
        // A time that cannot be converted counts as UTC.
        if (!localtime_r(&t, &local)) return 0;
        // Seconds east of UTC, daylight saving included: two hours ahead gives 7200.
        return local.tm_gmtoff;
    };
    return clock;
}
