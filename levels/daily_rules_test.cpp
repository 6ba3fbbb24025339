/*
 * Checks the date conversions, the daily layouts and the streak rules. Layouts are compared as
 * text, and a whole year of them is drawn to test size, position and uniqueness.
 */
#include "levels/daily_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace sp {
namespace {

// Keeps the order of the tiles, so two layouts with the same cells but different start tiles give
// different text.
std::string Bytes(const std::vector<Cell>& tiles) {
  std::string s;
  for (Cell c : tiles) s += std::to_string(c.i) + "," + std::to_string(c.j) + ";";
  return s;
}

TEST(DailyDate, DayNumbersAreConsecutiveAcrossMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDate date;
    int64_t day;
  } cases[] = {
      {{1970, 1, 1}, 0},     {{1969, 12, 31}, -1},    {{2000, 2, 29}, 11016},
      {{2000, 3, 1}, 11017}, {{2026, 12, 24}, 20811}, {{2026, 12, 31}, 20818},
      {{2027, 1, 1}, 20819}, {{2100, 3, 1}, 47541},   {{2024, 2, 29}, 19782},
  };
  // Each row is checked in both directions. The rows include a day before 1970, both sides of a
  // leap day, and March 2100, whose February has no leap day.
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.date), c.day) << DateText(c.date);
    EXPECT_EQ(DateOfDay(c.day), c.date) << c.day;
  }
  EXPECT_EQ(DateText({2026, 1, 5}), "2026-01-05");
}

TEST(DailyLevel, TheSameDateGivesTheSameLevelByteForByte) {
  const CalendarDate day{2026, 12, 24};
  std::string first = Bytes(DailyLayout(day));
  EXPECT_EQ(Bytes(DailyLayout(day)), first);
  // Pinned, so a change of generator or platform that moves the day's level is seen.
  EXPECT_EQ(first, "6,7;7,7;7,8;8,8;8,9;9,8;9,9;10,7;10,8;10,9;11,7;11,9;11,10;");
}

TEST(DailyLevel, EveryDayOfAYearHasItsOwnSoundLayout) {
  std::set<std::string> seen;
  for (int64_t day = DayNumber({2027, 1, 1}); day < DayNumber({2028, 1, 1}); ++day) {
    std::vector<Cell> tiles = DailyLayout(DateOfDay(day));
    ASSERT_GE(int(tiles.size()), kDailyFewestTiles) << DateText(DateOfDay(day));
    // A run of the trail is completed once begun, so a layout can pass the count asked for: from
    // 19 tiles, a run of 5 reaches 24, inside this bound of 26.
    ASSERT_LE(int(tiles.size()), kDailyTilesMax + 6) << DateText(DateOfDay(day));
    std::set<std::pair<int, int>> cells;
    for (Cell c : tiles) {
      EXPECT_TRUE(c.i >= 1 && c.i < 17 && c.j >= 1 && c.j < 17) << DateText(DateOfDay(day));
      cells.insert({c.i, c.j});
    }
    EXPECT_EQ(cells.size(), tiles.size()) << "repeated tile on " << DateText(DateOfDay(day));
    seen.insert(Bytes(tiles));
  }
  // 2027 has 365 days, so the set reaches this size only if no two days share a layout.
  EXPECT_EQ(seen.size(), 365u);
}

TEST(DailyStreak, CountsConsecutiveWinsAndBreaksOnAMissedDay) {
  struct Case {
    DailyStreak before;
    int64_t today;
    DailyStreak after;
    int32_t shownBefore;
  } cases[] = {
      {{}, 100, {100, 1}, 0},        // the first win
      {{99, 3}, 100, {100, 4}, 3},   // the day after the last win
      {{100, 4}, 100, {100, 4}, 4},  // a second win the same day
      {{98, 5}, 100, {100, 1}, 0},   // a day missed
      {{105, 2}, 100, {100, 1}, 0},  // the clock went back
      {{99, 0}, 100, {100, 1}, 0},   // a stored day without a streak
  };
  // Both functions get the streak from before the win. With {98, 5} on day 100, day 99 was missed,
  // so 0 is shown and the win starts again at 1.
  for (const auto& c : cases) {
    EXPECT_EQ(StreakAfterWin(c.before, c.today), c.after) << c.before.lastDay << " " << c.today;
    EXPECT_EQ(StreakOn(c.before, c.today), c.shownBefore) << c.before.lastDay << " " << c.today;
  }
}

TEST(DailyStreak, TextCountsDaysAndShowsNothingWhenBroken) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, ""}, {-1, ""}, {1, "Streak: 1 day"}, {2, "Streak: 2 days"}, {31, "Streak: 31 days"}};
  for (const auto& [days, text] : cases) EXPECT_EQ(StreakText(days), text) << days;
}

}  // namespace
}  // namespace sp
