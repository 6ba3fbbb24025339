#pragma once
// On an object whose Animator only decorates: with reduced motion on, its clips are swapped for
// still ones (display_rules' DecorationTrackPlay), or for the versions made for it. A swapped
// clip keeps its name, length and events, so whatever the game times by the animation (a
// banner's end, a gift's coins) comes at the same moment.
#include <optional>
#include <vector>

#include "platform/anim/animator.h"

namespace sp {

class DecorativeMotion : public Component {
 public:
  // Played with motion reduced in place of the made clip of the same name; each keys at least
  // what the made one keys, so a swap midway leaves nothing of the other behind.
  std::vector<AnimClip> reducedClips;

  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
  Animator* animator_ = nullptr;
  std::vector<AnimClip> made_, reduced_;
  std::optional<bool> applied_;
};

// The made clip as it plays with reduced motion, by DecorationTrackPlay.
AnimClip StilledClip(const AnimClip& made);

}  // namespace sp
