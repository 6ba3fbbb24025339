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
#include "board/swipe_rules.h"
#include "levels/board_mode.h"
#include "levels/daily_rules.h"
#include "levels/design_records.h"
#include "platform/core/component.h"
#include "solvers/exact_slide.h"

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
  DailyStart daily;                    // the daily level: its date (a DayNumber), when started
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

// One state of the slide board, what undo goes back to: the board, the hint strip's arrows
// followed to reach it, and the star sound count before the slide that led to it (each star of a
// slide sounds a little higher than the one before).
struct BoardStep {
  SlideState board;
  int32_t hintArrows = 0;
  int32_t starSounds = 0;
};

// What play asks of the screens over the board. The scene gives the session the front end and
// the hint strip that implement these, so that the board, the level controller and the cat grid
// reach them without depending on them; each is the component's own operation of that name.
class PlayScreen {
 public:
  virtual bool PlayOnTop() const = 0;  // the board takes input only then
  virtual void WinPanel() = 0;         // the win flow of the level in play
  virtual void SetTextGamePlay(int32_t level) = 0;
  virtual void EnbCameraSize(float size) = 0;
  virtual void DisCameraSize() = 0;
  virtual void EnbShop() = 0;  // too few coins for a hint
  virtual void SetTextHint() = 0;
  virtual void SetTextHint(int32_t minus) = 0;
  virtual void SetUnLockLevelCat(int32_t pack) = 0;
  virtual bool ControlsLocked() const = 0;  // a screen change or a win flow holds the controls
  virtual int32_t Version() const = 0;      // `vesion`, in the analytics events
  // The level-1 tutorial's overlay and the step it shows.
  virtual Object* Tutorial() const = 0;
  virtual int32_t& TutorialStep() = 0;

 protected:
  ~PlayScreen() = default;
};

class PathStrip {
 public:
  // The hint gate for a swipe, and a followed arrow: the strip moves on.
  virtual HintGate Gate(int32_t swipe) const = 0;
  virtual void Set_Move_Lerp_Hint() = 0;
  virtual int32_t ArrowsFollowed() const = 0;
  virtual void StepBack() = 0;  // undo of a followed swipe
  virtual void Creat_Hint(int32_t index_Level) = 0;
  virtual void Default_Hint() = 0;
  virtual void Set_Enb_Hint(bool from_Level1) = 0;
  virtual void ShowPaidHint() = 0;
  virtual void SetPanelShown(bool shown) = 0;  // the panel that holds the strip

 protected:
  ~PathStrip() = default;
};

class PlaySession : public Component {
 public:
  static inline PlaySession* Instance = nullptr;

  // The screens over the board, given by the scene (none in tests of the board alone).
  PlayScreen* screen = nullptr;
  PathStrip* strip = nullptr;

  // The slide pack played (the main pack, or --pack's) and the day's level, when it is played.
  const D_Map_Hint* pack = nullptr;
  D_Map_Hint dailyRecord;

  // The level a list, Play now or Next has chosen; the fade starts it.
  LevelChoice chosen;
  // The level laid out last. It stays until another is laid out or the play screen is left.
  LevelInPlay level;
  // The slide level's tiles, and the board's states since the level started or was restarted,
  // the start first: the last is the board as it stands. Empty for the cat grid.
  Grid tiles;
  std::vector<BoardStep> history;
  // Proven after the last slide (or undo): no way is left to collect every star shown. A search
  // cut short by kStuckProofStates (solvers/exact_slide.h) proves nothing and leaves it false.
  bool stuck = false;

  void Awake() override { Instance = this; }
  ~PlaySession() override;

  // The level controller has laid out level `id` from `record` (null for the cat grid).
  void Begin(const LevelChoice& id, const D_Map_Hint* record, DailyStart daily = {});
  // The play screen is left: nothing is in play any more.
  void End();
  void SetWon(bool won) { level.won = won; }

  const BoardMode& Mode() const { return *level.id.mode; }
  int32_t Number() const { return level.id.number; }
  bool InPlay() const { return level.id.number > 0; }
  // The slide board as it stands (the start state before a level is laid out).
  const SlideState& Board() const;
  // Back to the level's start (a restart), and one swipe made or taken back.
  void RestartBoard();
  void Push(const BoardStep& step) { history.push_back(step); }
  // Takes the last state back; false when the board stands at the start.
  bool PopBoard();
  int32_t Swipes() const { return Board().swipes; }
  int32_t HintArrows() const { return history.empty() ? 0 : history.back().hintArrows; }
  // The board as it stands for the solvers: the tiles, the pet's cell and the stars collected.
  SlideBoard BoardInPlay() const;
  // Asks the exact solver whether the stars left can all be collected from the pet's cell, and
  // has the stuck notice show the answer at once; SetStuck(false) clears it.
  void CheckStuck();
  void SetStuck(bool proven);
  // Level 1 of the slide pack: its tutorial hand and free hint.
  bool Teaches() const { return InPlay() && Mode().teaches && level.id.number == 1; }
  // The arrows of the designed path: one per step, none for a path of one cell or none.
  int32_t PathSteps() const;
};

// The screens the session in play was given, or none.
inline PlayScreen* ScreenOverBoard() {
  return PlaySession::Instance ? PlaySession::Instance->screen : nullptr;
}
inline PathStrip* HintStrip() {
  return PlaySession::Instance ? PlaySession::Instance->strip : nullptr;
}

}  // namespace sp
