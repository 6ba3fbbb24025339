/*
 * Each result depends on the arguments alone, so a caller feeds the strip position or revealed
 * count it got back into the next call.
 */
#include "hints/hint_rules.h"

#include <algorithm>
#include <cmath>

#include "catgrid/catgrid_rules.h"

namespace sp {

float ArrowAngle(int32_t dir) {
  switch (dir) {
    case 1:
      return 90;
    case 2:
      return -90;
    case 3:
      return 180;
    default:
      return 0;
  }
}

Vec2 StripTarget(Vec2 strip) {
  return {strip.x - kArrowSpacing, strip.y};
}

StripStep MoveStrip(Vec2 strip, Vec2 target, float maxStep) {
  Vec3 at = MoveTowards({strip.x, strip.y, 0}, {target.x, target.y, 0}, maxStep);
  // Testing x alone is enough for a target from StripTarget, which keeps y. Returning the target
  // itself stops small errors adding up over moves.
  if (std::abs(at.x - target.x) < 0.01f) return {target, true};
  return {at.xy(), false};
}

int32_t RevealedSteps(int32_t revealed, int32_t cells, bool whole) {
  // Tested first, as cells - 1 would be -1 here and lower the count.
  if (cells < 1) return revealed;
  if (whole) return cells - 1;
  return std::min(revealed + kRevealStepsPerPurchase, cells - 1);
}

float RevealPause(int32_t step) {
  return step < 3 ? 0.02f : 0.015f;
}

StepConnectors RevealConnectors(int32_t relation) {
  if (relation < kSideLeft || relation > kSideDown) return {kNotBeside, kNotBeside};
  return {relation, Opposite(static_cast<CellSide>(relation))};
}

float ArrowEdgeFade(float x) {
  constexpr float kFullSlots = 2 * kArrowSpacing, kFadeWidth = kArrowSpacing / 2;
  // At x = 270 this is (240 + 60 - 270) / 60 = 0.5.
  return std::clamp((kFullSlots + kFadeWidth - std::abs(x)) / kFadeWidth, 0.0f, 1.0f);
}

bool HintForSale(bool levelWon, bool hintShown) {
  return !levelWon && !hintShown;
}

}  // namespace sp
