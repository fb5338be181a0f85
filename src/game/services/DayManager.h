#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "game/core/Singleton.h"
#include "game/services/DayClock.h"

// Remembers when the game was first opened on this installation and turns it
// into the day tag of the analytics "day" parameter: "yyyyMMdd-N", the local
// first-open date and the 1-based day of play.
//
// Times are kept on the local millisecond scale: milliseconds of local wall
// clock since the Unix epoch as the local zone shows it. That is Unix time
// plus (offset now - offset at the epoch), so days turn over where that scale
// crosses a multiple of 86 400 000, not always at local midnight.
class DayManager : public Singleton<DayManager> {
  public:
    using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

    // Reads the first-open time, or records it on the first run.
    void Init();
    std::string GetDateAndDayTag();

    // Replaces the clock and time zone (tests); empty parts stay as they were.
    void SetClock(DayClock clock);

  private:
    friend class Singleton<DayManager>;
    DayManager();

    void GetFirstOpenTime();
    int32_t GetDay();
    int64_t DateTime2UnixTime(LocalDateTime dateTime) const;
    LocalDateTime UnixTime2DateTime(int64_t unixTime) const;
    LocalDateTime Now() const;
    LocalDateTime LocalEpoch() const;

    DayClock clock_;
    int64_t firstOpenTime = -1;
};
