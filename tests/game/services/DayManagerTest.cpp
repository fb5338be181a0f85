#include <functional>

#include "ServicesFixture.h"
#include "engine/store/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
constexpr int64_t kHour = 3600;

using OffsetFn = std::function<int64_t(int64_t)>;

OffsetFn Fixed(int64_t seconds) {
    return [seconds](int64_t) { return seconds; };
}
// New York: EST at the epoch; EDT over the 2024 summer.
int64_t NewYork(int64_t utcSeconds) {
    bool dst =
        utcSeconds >= UtcMs(2024, 3, 10, 7) / 1000 && utcSeconds < UtcMs(2024, 11, 3, 6) / 1000;
    return dst ? -4 * kHour : -5 * kHour;
}
// London kept summer time all through 1970, so its offset at the epoch is +1 h.
int64_t London(int64_t utcSeconds) {
    if (utcSeconds < UtcMs(1971, 10, 31, 2) / 1000) return kHour;
    bool bst =
        utcSeconds >= UtcMs(2024, 3, 31, 1) / 1000 && utcSeconds < UtcMs(2024, 10, 27, 1) / 1000;
    return bst ? kHour : 0;
}

struct TagCase {
    const char* name;
    OffsetFn offset;
    int64_t firstOpenUtc;
    int64_t nowUtc;
    const char* tag;
};

class DayManagerTest : public ServicesFixture {
  protected:
    void SetZone(OffsetFn offset, int64_t nowUtc) {
        now = nowUtc;
        DayManager::Instance().SetClock({[this] { return now; }, std::move(offset)});
    }
    // Boots with an empty store at the first-open moment.
    void FirstOpenAt(int64_t utc) {
        PlayerPrefs::DeleteAll();
        now = utc;
        DayManager::Instance().Init();
    }
};

TEST_F(DayManagerTest, TagAcrossDayBoundariesZonesAndDst) {
    const TagCase cases[] = {
        {"utc same moment", Fixed(0), UtcMs(2024, 3, 10, 12), UtcMs(2024, 3, 10, 12), "20240310-1"},
        {"utc last ms of the day", Fixed(0), UtcMs(2024, 3, 10, 12),
         UtcMs(2024, 3, 10, 23, 59, 59, 999), "20240310-1"},
        {"utc midnight", Fixed(0), UtcMs(2024, 3, 10, 12), UtcMs(2024, 3, 11), "20240310-2"},
        {"utc a year later", Fixed(0), UtcMs(2024, 3, 10, 12), UtcMs(2025, 3, 10, 12),
         "20240310-366"},
        {"clock set back one day", Fixed(0), UtcMs(2024, 3, 10, 12), UtcMs(2024, 3, 9, 12),
         "20240310-0"},
        {"clock set back three days", Fixed(0), UtcMs(2024, 3, 10, 12), UtcMs(2024, 3, 7, 12),
         "20240310--2"},
        // +8 h now and at the epoch: the day turns at 00:00 UTC, 08:00 local,
        // so local midnight passes without a new day.
        {"+8 after local midnight", Fixed(8 * kHour), UtcMs(2024, 3, 10, 15, 30),
         UtcMs(2024, 3, 10, 23, 59, 59, 999), "20240310-1"},
        {"+8 at 00:00 UTC", Fixed(8 * kHour), UtcMs(2024, 3, 10, 15, 30), UtcMs(2024, 3, 11),
         "20240310-2"},
        {"+8 date is the local date", Fixed(8 * kHour), UtcMs(2024, 3, 10, 17),
         UtcMs(2024, 3, 10, 17), "20240311-1"},
        // The DST hour moves the scale: 19:30 EDT the next day is already day 3.
        {"new york before the boundary across dst", NewYork, UtcMs(2024, 3, 9, 23),
         UtcMs(2024, 3, 10, 22, 30), "20240309-2"},
        {"new york after the boundary across dst", NewYork, UtcMs(2024, 3, 9, 23),
         UtcMs(2024, 3, 10, 23, 30), "20240309-3"},
        {"new york summer 19:00 boundary", NewYork, UtcMs(2024, 7, 1, 22, 59, 59, 999),
         UtcMs(2024, 7, 1, 23), "20240701-2"},
        // An offset of +1 h at the epoch puts the winter boundary at 01:00 GMT.
        {"london before 01:00", London, UtcMs(2024, 1, 15, 0, 30),
         UtcMs(2024, 1, 15, 0, 59, 59, 999), "20240115-1"},
        {"london at 01:00", London, UtcMs(2024, 1, 15, 0, 30), UtcMs(2024, 1, 15, 1), "20240115-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetZone(c.offset, c.firstOpenUtc);
        FirstOpenAt(c.firstOpenUtc);
        now = c.nowUtc;
        EXPECT_EQ(DayManager::Instance().GetDateAndDayTag(), c.tag);
    }
}

TEST_F(DayManagerTest, FirstRunStoresTheTimeAndLogsTagThenValue) {
    SetZone(Fixed(8 * kHour), UtcMs(2024, 3, 10, 12));
    DayManager::Instance().Init();

    // +8 h now and at the epoch: the local scale equals Unix time here.
    const std::string value = std::to_string(UtcMs(2024, 3, 10, 12));
    EXPECT_EQ(PlayerPrefs::GetString("first_open_time"), value);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "dateAndDayTag: 20240310-1");
    EXPECT_EQ(log.lines[1].text, "DayManager: 20240310-1   " + value);
}

TEST_F(DayManagerTest, LaterRunReadsTheStoredTimeAndWritesNothing) {
    const std::string stored = std::to_string(UtcMs(2024, 3, 10, 1));
    PlayerPrefs::SetString("first_open_time", stored);
    SetZone(Fixed(0), UtcMs(2024, 3, 10, 20));

    DayManager::Instance().Init();

    EXPECT_EQ(PlayerPrefs::GetString("first_open_time"), stored);
    EXPECT_EQ(DayManager::Instance().GetDateAndDayTag(), "20240310-1");
}

TEST_F(DayManagerTest, UnreadableStoredTimeCountsAsFirstRun) {
    const char* garbled[] = {"", "abc", "12x", " 12", "+12", "1.5", "99999999999999999999", "-1",
                             // numbers no run of the game wrote, on which the date math overflowed
                             "-9223372036854775807", "9223372036854775807", "-5",
                             "253402300800000"};
    for (const char* text : garbled) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("first_open_time", text);
        SetZone(Fixed(0), UtcMs(2024, 5, 2, 9));

        DayManager::Instance().Init();

        EXPECT_EQ(PlayerPrefs::GetString("first_open_time"), std::to_string(UtcMs(2024, 5, 2, 9)));
        EXPECT_EQ(DayManager::Instance().GetDateAndDayTag(), "20240502-1");
    }
}

TEST_F(DayManagerTest, EveryTagRequestLogsItsLine) {
    SetZone(Fixed(0), UtcMs(2024, 3, 10, 12));
    FirstOpenAt(UtcMs(2024, 3, 10, 12));
    log.lines.clear();

    DayManager::Instance().GetDateAndDayTag();
    now = UtcMs(2024, 3, 11, 12);
    DayManager::Instance().GetDateAndDayTag();

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "dateAndDayTag: 20240310-1");
    EXPECT_EQ(log.lines[1].text, "dateAndDayTag: 20240310-2");
}

}  // namespace
