/*
 * Pure decisions on plain values, with no engine or store access, from which the display switches
 * and the decoration tracks take their behaviour.
 */
#include "presentation/display_rules.h"

namespace sp {

bool ReducedMotionOn(std::optional<int32_t> stored, bool systemPrefersReduced) {
  // A stored 0 counts as set and overrides the system.
  return stored ? *stored != 0 : systemPrefersReduced;
}

bool ClearCuesOn(std::optional<int32_t> stored) {
  return stored.value_or(0) != 0;
}

int32_t SwitchPressed(bool shownOn) {
  return shownOn ? 0 : 1;
}

TrackPlay DecorationTrackPlay(bool reduced, bool loop, TrackKind kind) {
  if (!reduced) return TrackPlay::AsMade;
  if (loop) return TrackPlay::HoldFirst;
  return kind == TrackKind::Motion ? TrackPlay::HoldLast : TrackPlay::AsMade;
}

}  // namespace sp
