/*
 * Keeps the level in play and the slide board's history, from which the current board, undo and
 * restart are all derived. Begin fills the tiles and pushes the start state; later states go on
 * top, and the last one is the current board. CheckStuck hands that board to the exact solver.
 */
#include "levels/play_session.h"

#include "board/swipe_count.h"
#include "levels/store_keys.h"

namespace sp {

std::optional<PaidHintMark> PaidHintMarkOf(const LevelInPlay& level) {
  if (!level.id.mode || !level.id.mode->stripHint || level.id.number < 1) return std::nullopt;
  if (level.id.mode->keepsStreak)
    return PaidHintMark{std::string(kDailyPaidHintKey), static_cast<int32_t>(level.daily.day)};
  return PaidHintMark{PaidHintKey(level.id.number), 1};
}

PlaySession::~PlaySession() {
  // A newer session may have taken Instance over in Awake, and it must stay registered.
  if (Instance == this) Instance = nullptr;
}

void PlaySession::Begin(const LevelChoice& id, const D_Map_Hint* record, DailyStart daily) {
  level = {.id = id, .record = record, .path = {}, .daily = daily, .won = false};
  tiles = {};
  history.clear();
  stuck = false;
  // For number 0 this wraps to a huge index, but the return below comes before any use.
  const size_t k = static_cast<size_t>(id.number - 1);
  if (!record || id.number < 1) return;
  // Path and map are checked separately, so a level without a designed path still gets its tiles.
  if (k < record->list_Design_Hint.size())
    for (const auto& c : record->list_Design_Hint[k].list) level.path.push_back({c.i, c.j});
  if (k >= record->list_Design_Map.size()) return;
  const auto& map = record->list_Design_Map[k].list;
  for (const auto& p : map) tiles.Set(PositionToCell(p.x, p.y), 1);
  // The pet starts on tile 0.
  if (!map.empty()) history.push_back({StartState(PositionToCell(map[0].x, map[0].y)), 0, 0});
}

void PlaySession::End() {
  level = {};
  chosen = {};
  tiles = {};
  history.clear();
  stuck = false;
}

const SlideState& PlaySession::Board() const {
  static const SlideState kNone{};
  return history.empty() ? kNone : history.back().board;
}

void PlaySession::RestartBoard() {
  // The first entry is the start state, so it stays.
  if (history.size() > 1) history.resize(1);
}

SlideBoard PlaySession::BoardInPlay() const {
  SlideBoard board;
  board.grid = tiles;
  board.start = Board().pet;
  board.collected = Board().collected;
  return board;
}

void PlaySession::CheckStuck() {
  // The search runs only when a board exists and stars are left.
  SetStuck(!history.empty() && !AllCollected(tiles, Board()) &&
           ProveStarsLeft(BoardInPlay(), kStuckProofStates) == StarsLeft::Stuck);
}

void PlaySession::SetStuck(bool proven) {
  stuck = proven;
  if (StuckNotice::Instance) StuckNotice::Instance->Show();
}

bool PlaySession::PopBoard() {
  if (history.size() < 2) return false;
  history.pop_back();
  return true;
}

int32_t PlaySession::PathSteps() const {
  // Four cells give 3 steps; an empty path gives 0, not -1.
  return level.path.size() < 2 ? 0 : static_cast<int32_t>(level.path.size()) - 1;
}

}  // namespace sp
