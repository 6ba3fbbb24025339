#pragma once
// The state of play, held once: the level chosen on a list, the level in play (its mode, pack,
// number, data, designed path and whether it is won) and the slide board's history. The front
// end, the level controller, the board and the hint strip read it here; each fact is written by
// one operation of this class.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "levels/board_mode.h"
#include "levels/design_records.h"
#include "platform/core/component.h"

namespace sp {

// A level by its mode, its pack (1..4 for the cat grid, 0 for the slide modes) and its number in
// the pack, 1-based (0: none).
struct LevelChoice {
  const BoardMode* mode = &kSlideMode;
  int32_t pack = 0;
  int32_t number = 0;
  friend bool operator==(const LevelChoice&, const LevelChoice&) = default;
};

struct LevelInPlay {
  LevelChoice id;                      // number 0 until a level is laid out
  const D_Map_Hint* record = nullptr;  // slide modes: the record holding level id.number
  std::vector<Cell> path;              // the designed path, start cell first (slide modes)
  int64_t day = 0;                     // the daily level: its date, as a DayNumber
  bool won = false;
};

// Where a hint bought for a slide level is kept until the level is won: the key, and the value
// that marks this level's hint as paid (the daily level's is its date, so that a hint bought
// yesterday does not carry over to today's level).
struct PaidHintMark {
  std::string key;
  int32_t value = 0;
};
std::optional<PaidHintMark> PaidHintMarkOf(const LevelInPlay& level);

class PlaySession : public Component {
 public:
  static inline PlaySession* Instance = nullptr;

  // The slide pack played (the main pack, or --pack's) and the day's level, when it is played.
  const D_Map_Hint* pack = nullptr;
  D_Map_Hint dailyRecord;

  // The level a list, Play now or Next has chosen; the fade starts it.
  LevelChoice chosen;
  // The level laid out last. It stays until another is laid out or the play screen is left.
  LevelInPlay level;

  void Awake() override { Instance = this; }
  ~PlaySession() override;

  // The level controller has laid out level `id` from `record` (null for the cat grid).
  void Begin(const LevelChoice& id, const D_Map_Hint* record, int64_t day = 0);
  // The play screen is left: nothing is in play any more.
  void End();
  void SetWon(bool won) { level.won = won; }

  const BoardMode& Mode() const { return *level.id.mode; }
  int32_t Number() const { return level.id.number; }
  bool InPlay() const { return level.id.number > 0; }
  // Level 1 of the slide pack: its tutorial hand and free hint.
  bool Teaches() const { return InPlay() && Mode().teaches && level.id.number == 1; }
  // The arrows of the designed path: one per step, none for a path of one cell or none.
  int32_t PathSteps() const;
};

}  // namespace sp
