#pragma once
// The hints' rules over plain values: the slide mode's swipe gate and the arrow strip's layout and
// moves, and the cat grid's reveal. The hint display (Manager_Canvas) and the level controller's
// cat-grid hint hold the state and call these.
#include <cstdint>
#include <optional>

#include "platform/core/math.h"

namespace sp {

// ---- The slide mode's arrow strip ---------------------------------------------------------

// Arrows sit in a row this far apart, the first leftmost; each move shifts the strip by one.
constexpr float kArrowSpacing = 120;
// The strip's local x when its first arrow is current.
constexpr float kStripStart = -240.2f;
constexpr float kArrowFaded = 0.3f;  // opacity of an arrow not yet reached
constexpr float kArrowLit = 1.0f;    // opacity of the current arrow and those passed

// An arrow at `x` in the hint panel (0 at its centre) is drawn in full within the strip's five
// slots and fades out beyond them, before the panel's rounded ends: its opacity factor, 0..1.
float ArrowEdgeFade(float x);

// An arrow's turn about the screen's normal, in degrees, for its direction code: up 90, down -90,
// left 180, right 0 (the art points right). Codes outside 1..4 do not turn it.
float ArrowAngle(int32_t dir);

// Whether a press of the hint button may charge for a hint: not once the level is won (its flow
// is running), and not while a hint shows, since a hint bought for a level stays paid for until
// the level is won or left (a restart keeps it).
bool HintForSale(bool levelWon, bool hintShown);

// Where a move that starts with the strip at `strip` ends: one arrow to the left.
Vec2 StripTarget(Vec2 strip);

struct StripStep {
  Vec2 at;               // the strip's position after this frame
  bool arrived = false;  // the move is over: the next arrow is current
};
// One frame of the strip's move toward `target` by at most `maxStep` units. It arrives once its
// x is within 0.01 of the target's, and then stands exactly on the target.
StripStep MoveStrip(Vec2 strip, Vec2 target, float maxStep);

// ---- The cat grid's reveal ----------------------------------------------------------------

// The cat grid's guide hand drags through the designed path's first cells, this many.
constexpr int32_t kGuideHandCells = 4;

constexpr int32_t kRevealStepsPerPurchase = 5;

// Steps of a designed path of `cells` cells revealed after a run of the reveal, with `revealed`
// revealed before: a purchase adds five, up to the whole path (cells - 1 steps); `whole` (the
// guide hand, or the test switch) reveals the whole path at once. A path without cells reveals
// nothing new.
int32_t RevealedSteps(int32_t revealed, int32_t cells, bool whole);

// The pause after revealing step `step` (0-based), in seconds of game time: the first three
// steps are drawn a little slower.
float RevealPause(int32_t step);

// The hint connectors a revealed step shows, as children of each button's hint group: on the
// step's first cell the one toward the next cell, on the next cell the one back. `relation` is
// where the next cell lies (0 left, 1 right, 2 up, 3 down); connectors are numbered the same way.
struct StepConnectors {
  int32_t from = 0, to = 0;
  friend bool operator==(StepConnectors, StepConnectors) = default;
};
StepConnectors RevealConnectors(int32_t relation);
// The hint dot, child 4 of a button's hint group, lit on both cells of a revealed step.
constexpr int32_t kHintDot = 4;

}  // namespace sp
