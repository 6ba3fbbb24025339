#pragma once
// What differs between the two board modes: the slide mode of the main pack and the cat grid of
// the four 60-level packs. One table per mode; the front end and the level controller each hold
// the table of the level they play and call through it, never asking which mode is on.
#include <cstdint>
#include <string>

#include "levels/store_keys.h"  // CatPackProgressKey, a cat pack's progress

namespace sp {

class Manager;
class ManagerCanvas;

// The cat level chosen or in play: its pack, 1..4, and its level in the pack, 1..60.
struct CatChoice {
  int32_t pack = 0;
  int32_t level = 0;
};

struct BoardMode {
  int32_t levelCount;  // the levels of one pack
  // The pet slides on tiles (the main pack and the daily level): the play screen counts the
  // swipes and tells when the stars left can no longer all be collected.
  bool slides = false;
  // The level in play, by its number in its pack (a win raises the progress to it), and the key
  // that counts the pack's completed levels ("" for the daily level, which raises none).
  int32_t (*level)(const ManagerCanvas&);
  std::string (*progressKey)(const ManagerCanvas&);
  // Whether the level controller can start the chosen level; it logs why not.
  bool (*canPlay)(const ManagerCanvas&);
  // Starts the chosen level once the play screen is shown.
  void (*load)(ManagerCanvas&);
  // The play screen's restart.
  void (*reload)(ManagerCanvas&);
  // The play screen's undo: the last slide, or the last cell drawn, taken back.
  void (*undo)(ManagerCanvas&);
  // Next on the win panel.
  void (*next)(ManagerCanvas&);
  // The win flow's own part once the progress is raised, and once the perfect banner has flown.
  void (*onWin)(ManagerCanvas&);
  void (*onWinShown)(ManagerCanvas&);
  // Back from the play screen to the level select, before the front end forgets the choice.
  void (*leave)(ManagerCanvas&);
  // The level controller lays the level in play out again (Manager::ResetLevel).
  void (*reset)(Manager&);
};

extern const BoardMode kSlideMode;
extern const BoardMode kCatGridMode;
// The daily level: the slide board on a level of its own; a win keeps the streak and touches no
// pack's progress, gift or score.
extern const BoardMode kDailyMode;

}  // namespace sp
