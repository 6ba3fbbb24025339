/*
 * Swaps an animator's clip list between the clips it was found with and a second set for reduced
 * motion. Both sets are built once, on the first call that finds an Animator with clips; after
 * that OnEnable and each Update only compare the switch with the set last applied.
 */
#include "presentation/decorative_motion.h"

#include "presentation/display_rules.h"
#include "presentation/display_settings.h"

namespace sp {

namespace {

TrackKind KindOf(AnimTrack::Prop prop) {
  using P = AnimTrack::Prop;
  switch (prop) {
    case P::Opacity:
      return TrackKind::Opacity;
    case P::Shown:
      return TrackKind::Shown;
    default:
      return TrackKind::Motion;
  }
}

}  // namespace

AnimClip StilledClip(const AnimClip& made) {
  AnimClip c = made;
  for (AnimTrack& track : c.tracks) {
    if (track.keys.empty()) continue;
    switch (DecorationTrackPlay(true, made.loop, KindOf(track.prop))) {
      case TrackPlay::AsMade:
        break;
      case TrackPlay::HoldFirst:
        // A single key at time 0 makes the track constant, while the copied clip keeps its length
        // and events.
        track.keys = {{0, track.keys.front().v}};
        break;
      case TrackPlay::HoldLast:
        track.keys = {{0, track.keys.back().v}};
        break;
    }
  }
  return c;
}

void DecorativeMotion::Follow() {
  if (!animator_) animator_ = object().Get<Animator>();
  Animator* animator = animator_;
  if (!animator) return;
  if (made_.empty()) {
    made_ = animator->clips;
    reduced_.clear();
    for (const AnimClip& clip : made_) {
      const AnimClip* own = nullptr;
      for (const AnimClip& r : reducedClips)
        if (r.name == clip.name) own = &r;
      reduced_.push_back(own ? *own : StilledClip(clip));
    }
  }
  const bool reduced = ReducedMotion(engine());
  // applied_ starts empty, which equals neither true nor false, so the first call assigns a set
  // even at full motion.
  if (applied_ == reduced) return;
  // The animator looks its clip up by name every frame, so the next one plays on from the same
  // moment in the other set.
  animator->clips = reduced ? reduced_ : made_;
  applied_ = reduced;
}

}  // namespace sp
