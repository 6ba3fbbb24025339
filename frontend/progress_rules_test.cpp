// The main pack's progress rules over plain values: Play now, button looks, gifts and the gift
// meter, the rating prompt.
#include "frontend/progress_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sp {
namespace {

TEST(PlayNowLevel, TheLevelAfterTheHighestCompletedOrTheLast) {
  struct Case {
    int32_t completed, level;
  };
  const Case cases[] = {{0, 1}, {1, 2}, {65, 66}, {79, 80}, {80, 80}, {200, 80}};
  for (const Case& c : cases) EXPECT_EQ(PlayNowLevel(c.completed), c.level) << c.completed;
}

// The looks of a whole pack as one text, one letter a level: 'c' completed, 'n' next, '.' locked.
std::string Looks(int32_t completed, int32_t levels) {
  std::string s;
  for (int32_t level = 1; level <= levels; ++level) {
    switch (LevelButtonLook(level, completed, levels)) {
      case ButtonLook::kCompleted:
        s += 'c';
        break;
      case ButtonLook::kNext:
        s += 'n';
        break;
      case ButtonLook::kLocked:
        s += '.';
        break;
    }
  }
  return s;
}

std::string Pack(int completed, bool next, int locked) {
  return std::string(completed, 'c') + (next ? "n" : "") + std::string(locked, '.');
}

TEST(LevelButtonLook, CompletedLevelsThenOneNextThenLocked) {
  struct Case {
    int32_t completed, levels;
    std::string looks;
  };
  const Case cases[] = {
      {0, 80, Pack(0, true, 79)},
      {5, 80, Pack(5, true, 74)},
      {65, 80, Pack(65, true, 14)},
      {79, 80, Pack(79, true, 0)},
      {80, 80, Pack(80, false, 0)},
      // A hand-edited store: below 0 reads as nothing done, above the pack as all done.
      {-3, 80, Pack(0, true, 79)},
      {95, 80, Pack(80, false, 0)},
      // A 60-level pack has its own end.
      {59, 60, Pack(59, true, 0)},
      {60, 60, Pack(60, false, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Looks(c.completed, c.levels), c.looks) << c.completed << " of " << c.levels;
  // A level beyond the pack is never next.
  EXPECT_EQ(LevelButtonLook(81, 80, 80), ButtonLook::kLocked);
}

// The badge lies inside the lock overlay: a player sees it on locked badge levels only.
std::vector<int32_t> VisibleBadges(int32_t completed) {
  std::vector<int32_t> seen;
  for (int32_t level = 1; level <= kMainPackLevels; ++level)
    if (HasGiftBadge(level) &&
        LevelButtonLook(level, completed, kMainPackLevels) == ButtonLook::kLocked)
      seen.push_back(level);
  return seen;
}

TEST(GiftBadges, OnTheirOwnLevelsWhileLocked) {
  const std::vector<int32_t> all = {6, 14, 22, 30, 38, 46, 54, 62, 70, 78};
  std::vector<int32_t> badged;
  for (int32_t level = 1; level <= kMainPackLevels; ++level)
    if (HasGiftBadge(level)) badged.push_back(level);
  EXPECT_EQ(badged, all);  // 46 and 54, not the paying 44 and 52

  EXPECT_EQ(VisibleBadges(0), all);
  EXPECT_EQ(VisibleBadges(4), all);
  EXPECT_EQ(VisibleBadges(5), (std::vector<int32_t>{14, 22, 30, 38, 46, 54, 62, 70, 78}));
  EXPECT_EQ(VisibleBadges(65), (std::vector<int32_t>{70, 78}));
  EXPECT_EQ(VisibleBadges(80), std::vector<int32_t>{});
}

TEST(GiftLevels, PayOnceAtTheirFirstCompletion) {
  std::vector<int32_t> gifts;
  for (int32_t level = -1; level <= kMainPackLevels + 1; ++level)
    if (IsGiftLevel(level)) gifts.push_back(level);
  EXPECT_EQ(gifts, (std::vector<int32_t>{6, 14, 22, 30, 38, 44, 52, 62, 70, 78}));

  struct Case {
    int32_t level, opened;
    bool due;
  };
  const Case cases[] = {
      {6, 0, true},    {6, 6, false},  // a replay of the gift level opens nothing more
      {14, 6, true},   {6, 14, false},  {38, 30, true},  {44, 38, true},
      {46, 44, false},  // 46 carries a badge but pays nothing
      {52, 44, true},  {78, 70, true},  {78, 78, false}, {5, 0, false},
      {13, 6, false},  {43, 38, false}, {80, 78, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GiftDue(c.level, c.opened), c.due) << c.level << " after " << c.opened;
}

TEST(GiftMeter, FillsTowardTheNextGiftLevelAndRestarts) {
  struct Case {
    int32_t completed;
    const char* text;
  };
  const Case cases[] = {
      {0, "0%"},     {1, "16.7%"},  {5, "83.3%"}, {6, "0%"},     {7, "12.5%"}, {13, "87.5%"},
      {14, "0%"},    {37, "87.5%"}, {38, "0%"},   {43, "83.3%"}, {44, "0%"},   {46, "25%"},
      {51, "87.5%"}, {52, "0%"},    {57, "50%"},  {61, "90%"},   {62, "0%"},   {77, "87.5%"},
      {78, "0%"},    {79, "0%"},    {80, "0%"},   {-3, "0%"},  // a hand-edited store's negative
                                                               // progress
  };
  for (const Case& c : cases) {
    const float percent = GiftPercent(c.completed);
    EXPECT_EQ(GiftPercentText(percent), c.text) << c.completed;
    EXPECT_NEAR(GiftFraction(c.completed) * 100, percent, 0.05f) << c.completed;
  }
}

TEST(GiftMeter, ShownWhileAGiftLevelLiesAhead) {
  const std::pair<int32_t, bool> cases[] = {{-5, true}, {0, true},   {6, true},   {70, true},
                                            {77, true}, {78, false}, {80, false}, {95, false}};
  for (auto [completed, ahead] : cases) EXPECT_EQ(GiftAhead(completed), ahead) << completed;
}

TEST(GiftMeter, TextIsTheShortestDecimal) {
  EXPECT_EQ(GiftPercentText(0.0f), "0%");
  EXPECT_EQ(GiftPercentText(12.5f), "12.5%");
  EXPECT_EQ(GiftPercentText(16.7f), "16.7%");
  EXPECT_EQ(GiftPercentText(100.0f), "100%");
}

TEST(RatingPrompt, AtFifteenAndFiftyStarsUntilAccepted) {
  struct Case {
    int32_t stars, rated;
    bool due;
  };
  const Case cases[] = {
      {15, 0, true},  {50, 0, true},  {15, 1, false}, {50, 1, false}, {0, 0, false},
      {14, 0, false}, {16, 0, false}, {49, 0, false}, {51, 0, false}, {80, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RatingPromptDue(c.stars, c.rated), c.due) << c.stars << ", rated " << c.rated;
}

}  // namespace
}  // namespace sp
