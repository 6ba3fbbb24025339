/*
 * Stateless rules that turn a completed count, and for gifts and ratings a second stored value,
 * into what the screens show. The gift functions share kGiftLevels and rely on its ascending
 * order.
 */
#include "frontend/progress_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace sp {

int32_t PlayNowLevel(int32_t completed) {
  return completed < kMainPackLevels ? completed + 1 : kMainPackLevels;
}

ButtonLook LevelButtonLook(int32_t level, int32_t completed, int32_t levels) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const int32_t done = std::clamp(completed, 0, std::max(levels, 0));
  if (level <= done) return ButtonLook::kCompleted;
  // With 80 of 80 done, level 81 would equal done + 1; the second test keeps it locked.
  if (level == done + 1 && done < levels) return ButtonLook::kNext;
  return ButtonLook::kLocked;
}

bool HasGiftBadge(int32_t level) {
  return std::find(std::begin(kGiftBadgeLevels), std::end(kGiftBadgeLevels), level) !=
         std::end(kGiftBadgeLevels);
}

bool IsGiftLevel(int32_t level) {
  return std::find(std::begin(kGiftLevels), std::end(kGiftLevels), level) != std::end(kGiftLevels);
}

bool GiftDue(int32_t level, int32_t opened) {
  return IsGiftLevel(level) && opened < level;
}

float GiftFraction(int32_t completed) {
  completed = std::max(completed, 0);  // a hand-edited store's negative progress is none
  int32_t from = 0;
  for (int32_t gift : kGiftLevels) {
    // For completed = 46 the first larger gift level is 52 and from is 44, giving 2 / 8 = 0.25.
    if (completed < gift)
      return static_cast<float>(completed - from) / static_cast<float>(gift - from);
    from = gift;
  }
  return 0;
}

bool GiftAhead(int32_t completed) {
  return completed < std::end(kGiftLevels)[-1];
}

float GiftPercent(int32_t completed) {
  // One level of six gives 166.67, rounded to 167, then 16.7.
  return std::nearbyint(GiftFraction(completed) * 1000.0f) / 10.0f;
}

std::string GiftPercentText(float percent) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, percent);
  // to_chars writes no terminating zero, so r.ptr marks the end of the text.
  return std::string(buf, r.ptr) + "%";
}

bool RatingPromptDue(int32_t stars, int32_t rated) {
  return std::find(std::begin(kRatingPromptStars), std::end(kRatingPromptStars), stars) !=
             std::end(kRatingPromptStars) &&
         rated == 0;
}

std::optional<std::string> StarCounterText(int32_t completed, int32_t levels) {
  if (completed < 2) return std::nullopt;
  return std::to_string(completed) + "/" + std::to_string(levels);
}

}  // namespace sp
