#include "levels/daily_rules.h"

#include <algorithm>
#include <cstdio>

#include "levels/layout_rules.h"
#include "platform/core/random.h"

namespace sp {

// The civil-from-days pair of algorithms (H. Hinnant), exact for every Gregorian date.
int64_t DayNumber(CalendarDate d) {
  // The year is counted from March, which puts the leap day at its end: February 2000 belongs to
  // 1999.
  int64_t y = d.year - (d.month <= 2 ? 1 : 0);
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t m = d.month;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CalendarDate DateOfDay(int64_t z) {
  z += 719468;
  // Division truncates toward zero, so negative days are shifted first to round down, keeping doe
  // in 0..146096.
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t day = doy - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {int32_t(year), int32_t(month), int32_t(day)};
}

std::string DateText(CalendarDate d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

uint64_t DailySeed(CalendarDate d) {
  // Mixed once so that neighbouring days start far apart in the generator's sequence.
  Random mix(uint64_t(DayNumber(d)) ^ 0x5354415250415744ull);
  uint64_t seed = mix.Next();
  return seed ? seed : 1;
}

std::vector<Cell> DailyLayout(CalendarDate d) {
  Random rng(DailySeed(d));
  std::vector<Cell> tiles;
  // All attempts draw on one generator, so a redraw differs but stays fixed by the date.
  for (int attempt = 0; attempt < 100 && int(tiles.size()) < kDailyFewestTiles; ++attempt)
    tiles = RandomLayout(rng, LayoutStyle::Trail, rng.Between(kDailyTilesMin, kDailyTilesMax));
  return tiles;
}

int64_t DayAt(int64_t instant, int32_t zoneMinutes) {
  constexpr int64_t kSecondsPerDay = 86400, kSecondsPerMinute = 60;
  const int64_t local = instant + int64_t{zoneMinutes} * kSecondsPerMinute;
  return local >= 0 ? local / kSecondsPerDay : -((-local + kSecondsPerDay - 1) / kSecondsPerDay);
}

int64_t DailyDayToServe(int64_t today, DailyStreak s) {
  return s.days > 0 ? std::max(today, s.lastDay) : today;
}

DailyStreak StreakAfterWin(DailyStreak s, DailyStart level) {
  if (s.days > 0 && level.day <= s.lastDay) return s;
  // Not a day later where the last win was counted: the day moves on to the level's, the count
  // does not, so the next day's win still adds one.
  if (s.days > 0 && DayAt(level.instant, s.zoneMinutes) <= s.lastDay)
    return {level.day, s.days, level.zoneMinutes};
  const int32_t days = s.days > 0 && level.day == s.lastDay + 1 ? s.days + 1 : 1;
  return {level.day, days, level.zoneMinutes};
}

int32_t StreakOn(DailyStreak s, int64_t today) {
  if (s.days <= 0) return 0;
  return today <= s.lastDay + 1 ? s.days : 0;
}

std::string StreakText(int32_t days) {
  if (days <= 0) return "";
  return "Streak: " + std::to_string(days) + (days == 1 ? " day" : " days");
}

}  // namespace sp
