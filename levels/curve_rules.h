#pragma once
// The difficulty curve of a pack: the first levels teach at their own pace, after them no level
// may fall well below the ones just played. Ratings are whatever measure the pack's author uses
// (the slide rating, the cat-grid difficulty); only their order and size matter here.
#include <cstddef>
#include <cstdint>
#include <span>

namespace sp {

constexpr int32_t kCurveFreeLevels = 10;  // levels 1..10 are not held to the rule
constexpr int32_t kCurveWindow = 5;       // the levels just before that a level is measured on
constexpr double kCurveShare = 0.8;       // of their mean, the least a level may rate

// The least rating level `index` (0-based) may have: kCurveShare of the mean of the kCurveWindow
// ratings before it; 0 for the free levels.
double CurveFloor(std::span<const double> ratings, size_t index);

// The 1-based number of the first level rated below its floor, 0 when every level keeps it.
int32_t FirstCurveDrop(std::span<const double> ratings);

}  // namespace sp
