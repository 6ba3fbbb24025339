/*
 * Pins the exact text of the storage keys, both the constants and those built from a number.
 */
#include "levels/store_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sp {
namespace {

// The names are the saved format: a player's file from any earlier build holds exactly these.
TEST(StoreKeys, KeepTheStoredNames) {
  const std::pair<std::string_view, std::string_view> fixed[] = {
      {kCoinsKey, "Hint"},
      {kMainPackProgressKey, "LevelN8"},
      {kMainPackGiftKey, "GiftN8"},
      {kTopStarKey, "TopStar"},
      {kRatedKey, "Ratting"},
      {kMusicKey, "Music"},
      {kSoundKey, "Sound"},
      {kDailyLastDayKey, "DailyLastDay"},
      {kDailyStreakKey, "DailyStreak"},
      {kReducedMotionKey, "ReducedMotion"},
      {kClearCuesKey, "ClearCues"},
  };
  for (const auto& [key, stored] : fixed) EXPECT_EQ(key, stored);

  // Each builder is checked at two numbers, so a change in how the number is appended shows up: 80
  // must give "SwipesBest80", with no padding or separator. The left side is a std::string, which
  // keeps the built text alive for the loop.
  const std::pair<std::string, std::string_view> built[] = {
      {CatPackProgressKey(1), "LevelN1"}, {CatPackProgressKey(4), "LevelN4"},
      {CatPackGiftKey(1), "GiftN1"},      {CatPackGiftKey(4), "GiftN4"},
      {BestSwipesKey(1), "SwipesBest1"},  {BestSwipesKey(80), "SwipesBest80"},
  };
  for (const auto& [key, stored] : built) EXPECT_EQ(key, stored);
}

}  // namespace
}  // namespace sp
