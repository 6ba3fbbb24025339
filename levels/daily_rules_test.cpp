#include "levels/daily_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace sp {
namespace {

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
    ASSERT_LE(int(tiles.size()), kDailyTilesMax + 6) << DateText(DateOfDay(day));
    std::set<std::pair<int, int>> cells;
    for (Cell c : tiles) {
      EXPECT_TRUE(c.i >= 1 && c.i < 17 && c.j >= 1 && c.j < 17) << DateText(DateOfDay(day));
      cells.insert({c.i, c.j});
    }
    EXPECT_EQ(cells.size(), tiles.size()) << "repeated tile on " << DateText(DateOfDay(day));
    seen.insert(Bytes(tiles));
  }
  EXPECT_EQ(seen.size(), 365u);
}

// The win counts for the level's day, fixed when it started; the clock at the win (today) only
// decides what is shown after it.
TEST(DailyStreak, AWinCountsForTheLevelsDayWhateverTheClockSays) {
  struct Case {
    const char* what;
    DailyStreak before;
    int64_t levelDay, today;
    DailyStreak after;
    int32_t shownAfter;
  } cases[] = {
      {"the first win", {}, 100, 100, {100, 1}, 1},
      {"the day after the last win", {99, 3}, 100, 100, {100, 4}, 4},
      {"a second win the same day", {100, 4}, 100, 100, {100, 4}, 4},
      {"a day missed", {98, 5}, 100, 100, {100, 1}, 1},
      {"a stored day without a streak", {99, 0}, 100, 100, {100, 1}, 1},
      {"started at 23:59, won at 00:00", {99, 2}, 100, 101, {100, 3}, 3},
      {"started, then won days later", {99, 2}, 100, 103, {100, 3}, 0},
      {"the clock a day behind the last win", {101, 30}, 100, 100, {101, 30}, 30},
      {"the clock far behind the last win", {105, 2}, 100, 100, {105, 2}, 2},
      {"daylight saving fell back across midnight", {101, 3}, 100, 100, {101, 3}, 3},
      {"the clock jumped two days ahead", {100, 4}, 102, 102, {102, 1}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreakAfterWin(c.before, c.levelDay), c.after) << c.what;
    EXPECT_EQ(StreakOn(c.after, c.today), c.shownAfter) << c.what;
  }
}

TEST(DailyStreak, ShownUpToTheDayAfterTheLastWin) {
  const DailyStreak s{100, 3};
  const std::pair<int64_t, int32_t> cases[] = {{98, 3}, {100, 3}, {101, 3}, {102, 0}, {200, 0}};
  for (const auto& [today, shown] : cases) EXPECT_EQ(StreakOn(s, today), shown) << today;
  EXPECT_EQ(StreakOn({}, 100), 0);
}

// A clock that wanders back and forth by up to two days between wins: the streak never grows by
// more than one a win, never shrinks unless a day after the last win was skipped, and the last
// day never goes back.
TEST(DailyStreak, AWanderingClockNeitherShrinksNorRacesTheStreak) {
  std::mt19937 random(24);
  std::uniform_int_distribution<int> step(-2, 2);
  DailyStreak s;
  int64_t clock = 1000;
  for (int k = 0; k < 5000; ++k) {
    clock += step(random);
    const DailyStreak after = StreakAfterWin(s, clock);
    SCOPED_TRACE("step " + std::to_string(k) + ", day " + std::to_string(clock));
    EXPECT_GE(after.lastDay, s.lastDay);
    EXPECT_LE(after.days, s.days + 1);
    EXPECT_GE(after.days, 1);
    if (clock <= s.lastDay + 1) EXPECT_GE(after.days, s.days);
    if (after.days > s.days && s.days > 0) EXPECT_EQ(after.lastDay, s.lastDay + 1);
    s = after;
  }
}

TEST(DailyStreak, TextCountsDaysAndShowsNothingWhenBroken) {
  const std::pair<int32_t, const char*> cases[] = {
      {0, ""}, {-1, ""}, {1, "Streak: 1 day"}, {2, "Streak: 2 days"}, {31, "Streak: 31 days"}};
  for (const auto& [days, text] : cases) EXPECT_EQ(StreakText(days), text) << days;
}

}  // namespace
}  // namespace sp
