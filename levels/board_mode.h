#pragma once
// What differs between the board modes: the slide mode of the main pack (or a pack given on the
// command line), the daily level and the cat grid of the four 60-level packs. One table per mode;
// the play session holds the table of the level chosen and of the level in play, and the front
// end and the level controller call through it, never asking which mode is on.
#include <cstdint>
#include <string>

#include "levels/store_keys.h"  // CatPackProgressKey, a cat pack's progress

namespace sp {

class Manager;
class PlaySession;

struct BoardMode {
  int32_t levelCount;  // the levels of one pack
  // The pet slides on tiles (the main pack and the daily level): the play screen counts the
  // swipes and tells when the stars left can no longer all be collected.
  bool slides = false;
  // Hints show the designed path as the slide mode's arrow strip (the cat grid reveals its own).
  bool stripHint = false;
  // Level 1 teaches the swipe with the tutorial hand and a free hint.
  bool teaches = false;
  // A win counts toward the main pack's gift meter, which the win panel shows while a gift lies
  // ahead.
  bool giftMeter = false;
  // A win keeps the daily streak, which the win panel shows in the gift meter's place.
  bool keepsStreak = false;
  // The key that counts the pack's completed levels ("" for the daily level, which raises none).
  std::string (*progressKey)(const PlaySession&);
  // The level list to go back to from the play screen (a navigation list).
  int32_t (*list)(const PlaySession&);
  // Whether the level controller can start the chosen level; it logs why not.
  bool (*canPlay)(const PlaySession&);
  // Starts the chosen level once the play screen is shown.
  void (*load)(PlaySession&);
  // The play screen's restart.
  void (*reload)(PlaySession&);
  // The play screen's undo: the last slide, or the last cell drawn, taken back.
  void (*undo)(PlaySession&);
  // Next on the win panel.
  void (*next)(PlaySession&);
  // The win flow's own part once the progress is raised, and once the perfect banner has flown.
  void (*onWin)(PlaySession&);
  void (*onWinShown)(PlaySession&);
  // Back from the play screen to the level select, before the session forgets the level.
  void (*leave)(PlaySession&);
  // The word on the buttons that leave the level (pause, win panel): where `leave` goes.
  const char* leaveLabel = "Levels";
  // The level controller lays the level in play out again (Manager::ResetLevel).
  void (*reset)(Manager&);
};

extern const BoardMode kSlideMode;
extern const BoardMode kCatGridMode;
// The daily level: the slide board on a level of its own; a win keeps the streak and touches no
// pack's progress, gift or score.
extern const BoardMode kDailyMode;

}  // namespace sp
