/*
 * Plain functions of their arguments that keep no state; an empty optional means no par or no
 * current arrow.
 */
#include "board/swipe_rules.h"

namespace sp {

std::string SwipesText(int32_t swipes) {
  return std::to_string(swipes) + (swipes == 1 ? " swipe" : " swipes");
}

std::string WinSwipesText(int32_t swipes, std::optional<int32_t> par) {
  std::string text = SwipesText(swipes);
  if (par) text += " \u00b7 best possible " + std::to_string(*par);
  return text;
}

int32_t KeepBestSwipes(int32_t stored, int32_t swipes) {
  // With 7 stored, a win in 5 returns 5 and a win in 9 returns 7; a stored 0 fails the first test,
  // so the new count is returned.
  return stored >= 1 && stored <= swipes ? stored : swipes;
}

bool WonAtPar(int32_t best, std::optional<int32_t> par) {
  return par && best >= 1 && best <= *par;
}

bool CanUndo(size_t moves, bool moving, bool won, bool playOnTop) {
  return moves > 0 && !moving && !won && playOnTop;
}

HintGate GateSwipe(bool isHint, std::optional<int32_t> currentArrow, int32_t swipe) {
  if (!isHint || !currentArrow) return HintGate::kOpen;
  return *currentArrow == swipe ? HintGate::kFollowed : HintGate::kRefused;
}

}  // namespace sp
