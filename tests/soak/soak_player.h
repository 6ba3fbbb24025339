#pragma once
// A seeded random player: does what a restless user might do next with whatever the game shows.
// Its moves are session commands, so they reach the game exactly as a scripted session's do.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/session_runner.h"
#include "platform/headless/session_script.h"

namespace sp {

// A control a tap would press now: shown, interactable, its centre on screen and not covered.
struct TapTarget {
  const Object* object;
  Vec2 pointer;  // where to tap, in pointer coordinates (origin bottom-left)
};
std::vector<TapTarget> TapTargets(const World& world);

struct SoakMove {
  SessionCommand command;
  std::string tapped;  // the control's name when the move is a tap
  // Keys pressed after the command, each on the first frame the pet stands still again: a
  // player swiping by keys as briskly as the board takes them.
  std::vector<SessionCommand> brisk;
};

// One line a replay can follow: "tap btnMenu at 360 320 360 320 1", "swipe left", "frames 40",
// "keys up left down, brisk".
std::string DescribeMove(const SoakMove& m);

// A brisk key waits at most this many frames for the pet's slide before it is pressed anyway.
constexpr int kBriskWaitFrames = 120;

// Plays a move through `runner`: its command, then each brisk key on the first frame after the
// pet's slide before it has ended.
void PlayMove(SessionRunner& runner, const SoakMove& m);

// What the screen offers to play on: menus only, a slide board, or a cat grid.
enum class SoakBoard { None, Slide, Cat };

class SoakPlayer {
 public:
  explicit SoakPlayer(uint64_t seed) : random_(seed) {}
  // Taps on a random tappable control (a one-frame drag on its centre), swipes, drags, keys
  // (back, space, arrows, undo, the focus keys: Tab, Shift+Tab, Enter; a gamepad's buttons
  // arrive as these), runs of brisk arrow keys on a slide board, and pauses of up to twenty
  // seconds. On a slide board a player mostly swipes; on a cat grid mostly drags from a cell to
  // its neighbour.
  SoakMove Next(const World& world, SoakBoard board);

 private:
  Random random_;
};

}  // namespace sp
