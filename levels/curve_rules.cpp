#include "levels/curve_rules.h"

namespace sp {

double CurveFloor(std::span<const double> ratings, size_t index) {
  if (index < size_t(kCurveFreeLevels) || index > ratings.size()) return 0;
  double sum = 0;
  for (size_t k = index - kCurveWindow; k < index; ++k) sum += ratings[k];
  return kCurveShare * sum / kCurveWindow;
}

int32_t FirstCurveDrop(std::span<const double> ratings) {
  for (size_t k = kCurveFreeLevels; k < ratings.size(); ++k) {
    // A hair of slack, so a rating exactly at the floor is not lost to rounding.
    if (ratings[k] < CurveFloor(ratings, k) - 1e-9) return int32_t(k + 1);
  }
  return 0;
}

}  // namespace sp
