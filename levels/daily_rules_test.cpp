#include "levels/daily_rules.h"

#include <gtest/gtest.h>

#include <random>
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

// The win counts for the level's day, fixed when it started; the clock at the win (today) only
// decides what is shown after it.
// A level started on `day` at `minute` of the local day, in the zone `zone` minutes east of UTC.
constexpr DailyStart StartedOn(int64_t day, int32_t minute = 12 * 60, int32_t zone = 0) {
  return {day, (day * 24 * 60 + minute - zone) * 60, zone};
}

TEST(DailyStreak, AWinCountsForTheLevelsDayWhateverTheClockSays) {
  constexpr int32_t kTokyo = 9 * 60, kSantiagoSummer = -3 * 60, kSantiagoWinter = -4 * 60;
  struct Case {
    const char* what;
    DailyStreak before;
    DailyStart level;
    int64_t today;
    DailyStreak after;
    int32_t shownAfter;
  } cases[] = {
      {"the first win", {}, StartedOn(100), 100, {100, 1}, 1},
      {"the day after the last win", {99, 3}, StartedOn(100), 100, {100, 4}, 4},
      {"a second win the same day", {100, 4}, StartedOn(100), 100, {100, 4}, 4},
      {"a day missed", {98, 5}, StartedOn(100), 100, {100, 1}, 1},
      {"a stored day without a streak", {99, 0}, StartedOn(100), 100, {100, 1}, 1},
      {"started at 23:59, won at 00:00", {99, 2}, StartedOn(100), 101, {100, 3}, 3},
      {"started, then won days later", {99, 2}, StartedOn(100), 103, {100, 3}, 0},
      {"the clock a day behind the last win", {101, 30}, StartedOn(100), 100, {101, 30}, 30},
      {"the clock far behind the last win", {105, 2}, StartedOn(100), 100, {105, 2}, 2},
      {"daylight saving fell back across midnight", {101, 3}, StartedOn(100), 100, {101, 3}, 3},
      {"the clock jumped two days ahead", {100, 4}, StartedOn(102), 102, {102, 1}, 1},
      // The zone moved east at the same instant: 23:00 UTC on day 100, won there, is 08:00 on
      // day 101 in Tokyo. Not a day later where the last win was counted: no day added, but the
      // day and zone move on, so the next day in Tokyo adds one.
      {"another zone, the same instant",
       {100, 3},
       StartedOn(101, 8 * 60, kTokyo),
       101,
       {101, 3, kTokyo},
       3},
      {"the next day in that zone",
       {101, 3, kTokyo},
       StartedOn(102, 8 * 60, kTokyo),
       102,
       {102, 4, kTokyo},
       4},
      {"another zone, a day later there too",
       {100, 3},
       StartedOn(101, 23 * 60, kTokyo),
       101,
       {101, 4, kTokyo},
       4},
      {"back west to the zone before",
       {101, 4, kTokyo},
       StartedOn(100, 23 * 60),
       100,
       {101, 4, kTokyo},
       4},
      // Daylight saving ends: the day after a win at 23:30 -03, 00:10 -04 is a day later in both.
      {"daylight saving ended overnight",
       {100, 3, kSantiagoSummer},
       StartedOn(101, 10, kSantiagoWinter),
       101,
       {101, 4, kSantiagoWinter},
       4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StreakAfterWin(c.before, c.level), c.after) << c.what;
    EXPECT_EQ(StreakOn(c.after, c.today), c.shownAfter) << c.what;
  }
}

// Daily never serves a level older than the last win's, whatever turned the clock back.
TEST(DailyStreak, DailyServesNoDayBeforeTheLastWin) {
  struct Case {
    int64_t today;
    DailyStreak stored;
    int64_t served;
  } cases[] = {
      {100, {}, 100},       {100, {99, 3}, 100},  {100, {100, 3}, 100},
      {100, {101, 3}, 101}, {100, {105, 2}, 105}, {100, {101, 0}, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(DailyDayToServe(c.today, c.stored), c.served) << c.today;
  EXPECT_EQ(DayAt(0, 0), 0);
  EXPECT_EQ(DayAt(-1, 0), -1);
  EXPECT_EQ(DayAt(86400 - 60, 1), 1);
  EXPECT_EQ(DayAt(0, -1), -1);
}

// Wins at instants that wander back and forth, each in a zone drawn anew from UTC-12 to UTC+14:
// the streak grows by at most one a win and only once midnight passed where the last win was
// counted, so it gains at most a day on real time however the zone hops; it only starts again
// when the level's day skipped one past the last win's.
TEST(DailyStreak, NoZoneHoppingRacesTheStreak) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> minutes(-3 * 60, 9 * 60), zones(-12, 14);
  DailyStreak s;
  int64_t instant = 1767225600, first = instant;
  for (int k = 0; k < 20000; ++k) {
    instant += int64_t{minutes(random)} * 60;
    const int32_t zone = zones(random) * 60;
    const DailyStart level{DayAt(instant, zone), instant, zone};
    const DailyStreak after = StreakAfterWin(s, level);
    SCOPED_TRACE("step " + std::to_string(k));
    EXPECT_GE(after.lastDay, s.lastDay);
    EXPECT_LE(after.days, s.days + 1);
    if (after.days < s.days) EXPECT_GT(level.day, s.lastDay + 1);
    if (after.days == s.days + 1 && s.days > 0) {
      EXPECT_GT(DayAt(instant, s.zoneMinutes), s.lastDay);
      EXPECT_LE(after.days, std::max<int64_t>(0, instant - first) / 86400 + 2);
    }
    if (after.days == 1 && s.days != 1) first = instant;
    s = after;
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
    const DailyStreak after = StreakAfterWin(s, StartedOn(clock));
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
