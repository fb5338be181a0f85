#pragma once
#include <cstdint>
#include <functional>

// What day tracking needs of the device: the time now and the time zone.
// Tests put in a fixed clock and a zone of their own.
struct DayClock {
    // Unix time in milliseconds.
    std::function<int64_t()> nowUtcMs;
    // The UTC offset, in seconds, in force at a Unix time given in seconds.
    std::function<int64_t(int64_t utcSeconds)> utcOffsetSeconds;

    // The system clock and the local time zone.
    static DayClock System();
};
