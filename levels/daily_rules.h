#pragma once
// The daily level: a slide level made from the local date alone, so every player gets the same
// one on a given day, on every platform (the draws are sp::Random's integer bits), with no
// network. And the streak of consecutive days it was won.
#include <cstdint>
#include <string>
#include <vector>

#include "board/slide_rules.h"

namespace sp {

struct CalendarDate {
  int32_t year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  friend bool operator==(CalendarDate, CalendarDate) = default;
};

// Days since 1970-01-01 in the Gregorian calendar; consecutive dates give consecutive numbers.
int64_t DayNumber(CalendarDate d);
CalendarDate DateOfDay(int64_t day);
// "2026-12-24".
std::string DateText(CalendarDate d);

// The generator's seed for a date: one per day, never 0.
uint64_t DailySeed(CalendarDate d);

// The tiles of the day's level, element 0 the start. A trail layout, so it can always be won:
// about 12 to 20 tiles asked for, drawn again while one comes out with fewer than 10.
constexpr int kDailyTilesMin = 12, kDailyTilesMax = 20, kDailyFewestTiles = 10;
std::vector<Cell> DailyLayout(CalendarDate d);

// The streak as stored: the day of the last daily win, the consecutive days up to it, and the
// zone that day was counted in (minutes east of UTC where that level was started).
struct DailyStreak {
  int64_t lastDay = -1;  // none yet
  int32_t days = 0;
  int32_t zoneMinutes = 0;
  friend bool operator==(DailyStreak, DailyStreak) = default;
};
// When a daily level was started: its day (the local date then), the instant (seconds since
// 1970-01-01 UTC) and the zone's offset then.
struct DailyStart {
  int64_t day = 0;
  int64_t instant = 0;
  int32_t zoneMinutes = 0;
};
// The day of `instant` in the zone `zoneMinutes` east of UTC.
int64_t DayAt(int64_t instant, int32_t zoneMinutes);
// The day whose level Daily serves on `today`: never one before the last win's, so a clock
// turned back (by hand, by daylight saving falling back across midnight, or by another zone)
// serves the last won level again rather than an older one.
int64_t DailyDayToServe(int64_t today, DailyStreak s);
// After a win of the daily level started at `level`: no clock read at the win moves it. A win
// for the day after the last one adds a day; for a later day starts again at 1; for the day of
// the last win or an earlier one (a second win, or a clock turned back) changes nothing. A level
// of a later day started on the same day as the last win as that win's zone counts days (the
// zone moved east: 08:00 in Tokyo the next day while it is 23:00 in London) adds nothing but
// moves the last day and zone to the level's, so the next day's win adds one. So the streak
// grows by at most one a day, in any zone, and never shrinks because the clock went back.
DailyStreak StreakAfterWin(DailyStreak s, DailyStart level);
// The streak to show on `today`: still alive up to the day after the last win (a clock behind
// the last win shows it too), 0 once a whole day was missed.
int32_t StreakOn(DailyStreak s, int64_t today);
// "Streak: 3 days", "Streak: 1 day"; empty for 0: a broken streak shows nothing.
std::string StreakText(int32_t days);

}  // namespace sp
