#pragma once
// Every key the game keeps in the progress store, named once. The stored names are the saved
// format: players' files hold them, so a name here never changes (the spellings "Hint" for the
// coins and "Ratting" included). Every value is an integer; absent reads as 0. The README's
// tables say what each holds; InitProgressStore (frontend/progress.cpp) writes the defaults.
#include <cstdint>
#include <string>
#include <string_view>

namespace sp {

// The coin balance, spent on hints and earned from gifts and videos.
inline constexpr std::string_view kCoinsKey = "Hint";
// The highest main-pack level completed, one star each (the level select's star count).
inline constexpr std::string_view kMainPackProgressKey = "LevelN8";
// The highest main-pack level whose gift was opened.
inline constexpr std::string_view kMainPackGiftKey = "GiftN8";
// The score last reported to the leaderboard: a copy of kMainPackProgressKey.
inline constexpr std::string_view kTopStarKey = "TopStar";
// 1 once the player has accepted the rating prompt.
inline constexpr std::string_view kRatedKey = "Ratting";
// The music switch, 1 on, 0 off (absent: on).
inline constexpr std::string_view kMusicKey = "Music";
// The sound-effects switch, 1 on, 0 off (absent: on).
inline constexpr std::string_view kSoundKey = "Sound";
// The day of the last daily win, in days since 1970-01-01 (absent: none yet).
inline constexpr std::string_view kDailyLastDayKey = "DailyLastDay";
// Consecutive days of daily wins up to kDailyLastDayKey.
inline constexpr std::string_view kDailyStreakKey = "DailyStreak";
// The zone the last daily win's day was counted in, minutes east of UTC (absent: UTC).
inline constexpr std::string_view kDailyLastZoneKey = "DailyLastZone";
// The reduced-motion switch, 1 on, 0 off; absent until the player sets it (the system decides).
inline constexpr std::string_view kReducedMotionKey = "ReducedMotion";
// The clear-cues switch, 1 on, 0 off (absent: off).
inline constexpr std::string_view kClearCuesKey = "ClearCues";

// The completed levels of cat pack `pack` (1..4): "LevelN1".."LevelN4".
inline std::string CatPackProgressKey(int32_t pack) {
  return "LevelN" + std::to_string(pack);
}
// The highest gift opened in cat pack `pack` (1..4): "GiftN1".."GiftN4", kept at 0 so far.
inline std::string CatPackGiftKey(int32_t pack) {
  return "GiftN" + std::to_string(pack);
}
// The fewest swipes main-pack level `level` (1-based) was won in: "SwipesBest12"; absent (0)
// until the level is first won.
inline std::string BestSwipesKey(int32_t level) {
  return "SwipesBest" + std::to_string(level);
}

// A hint bought for main-pack level `level` (1-based) and not yet used up by a win: 1 while it
// is, "HintPaid12"; absent (0) otherwise. A pack given on the command line shares the main pack's
// keys, as it does its progress.
inline std::string PaidHintKey(int32_t level) {
  return "HintPaid" + std::to_string(level);
}
// The day (as kDailyLastDayKey counts them) whose daily level has a hint bought and not yet used
// up by a win; 0 for none.
inline constexpr std::string_view kDailyPaidHintKey = "HintPaidDaily";

}  // namespace sp
