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

std::array<NudgeKey, 7> NudgeShake() {
  // Swells at once and holds while it wiggles, so the swell is seen for most of the shake.
  const float r = kNudgeReach;
  return {{{0, 0, 1},
           {0.05f, r, kNudgeSwell},
           {0.1f, -r, kNudgeSwell},
           {0.15f, r * 0.6f, kNudgeSwell},
           {0.2f, -r * 0.6f, kNudgeSwell},
           {0.25f, 0, kNudgeSwell},
           {kNudgeSeconds, 0, 1}}};
}

}  // namespace sp
