#include "levels/play_session.h"

#include "levels/store_keys.h"

namespace sp {

std::optional<PaidHintMark> PaidHintMarkOf(const LevelInPlay& level) {
  if (!level.id.mode || !level.id.mode->stripHint || level.id.number < 1) return std::nullopt;
  if (level.id.mode->keepsStreak)
    return PaidHintMark{std::string(kDailyPaidHintKey), static_cast<int32_t>(level.day)};
  return PaidHintMark{PaidHintKey(level.id.number), 1};
}

PlaySession::~PlaySession() {
  if (Instance == this) Instance = nullptr;
}

void PlaySession::Begin(const LevelChoice& id, const D_Map_Hint* record, int64_t day) {
  level = {.id = id, .record = record, .path = {}, .day = day, .won = false};
  const size_t k = static_cast<size_t>(id.number - 1);
  if (record && id.number >= 1 && k < record->list_Design_Hint.size())
    for (const auto& c : record->list_Design_Hint[k].list) level.path.push_back({c.i, c.j});
}

void PlaySession::End() {
  level = {};
  chosen = {};
}

int32_t PlaySession::PathSteps() const {
  return level.path.size() < 2 ? 0 : static_cast<int32_t>(level.path.size()) - 1;
}

}  // namespace sp
