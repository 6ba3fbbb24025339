#pragma once
// Swipes against par over plain values: the play screen's count, the win panel's line, the best
// kept per level and the level select's crown. Par is the fewest swipes that win the level, from
// the exact solver; a level without one (the solver ran out of budget) shows no par and no crown.
// Also what undo may take back, and the hint gate of the pet's swipes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "levels/store_keys.h"  // BestSwipesKey, the best kept per level

namespace sp {

// "1 swipe", "4 swipes": the play screen's count of the slides made since the level started.
std::string SwipesText(int32_t swipes);

// The win panel's line: "N swipes · best possible M", or only "N swipes" without a par.
std::string WinSwipesText(int32_t swipes, std::optional<int32_t> par);

// The best to keep after a win in `swipes`, with `stored` the key's value (0: none yet). A stored
// value below 1 (a hand-edited store) counts as none.
int32_t KeepBestSwipes(int32_t stored, int32_t swipes);

// Whether the level select crowns a level: it was won in at most its par.
bool WonAtPar(int32_t best, std::optional<int32_t> par);

// Whether undo takes back a move now: one was made since the level started, nothing is moving
// (a slide, or the cat toward the cell drawn), the level is not won (its win flow runs) and the
// play screen is on top (not paused, no panel or fade over it). Undo neither pays nor refunds.
bool CanUndo(size_t moves, bool moving, bool won, bool playOnTop);

// ---- The hint gate: while a hint shows, the pet takes only the current arrow's swipe ----------
// What the hint gate makes of a swipe.
enum class HintGate {
  kOpen,      // no hint on, or its arrows are used up: the swipe plays
  kFollowed,  // the current arrow's swipe: the strip moves on one arrow, then the swipe plays
  kRefused,   // any other swipe: dropped, nothing changes
};
// The gate for swipe code `swipe`. `currentArrow` is the direction of the arrow at the hint's
// place on the path (the arrows already followed), whether or not the strip still slides toward
// it, so that brisk swipes are judged like slow ones; none once every arrow is followed, so that
// a level whose path leaves stars can still be finished.
HintGate GateSwipe(bool isHint, std::optional<int32_t> currentArrow, int32_t swipe);

}  // namespace sp
