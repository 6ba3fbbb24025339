#pragma once
// The answer on a control the game refuses (a locked level button, the hint's current arrow):
// Answer() plays a short shake of the object, or with reduced motion on a flash of its child
// `flash` and no movement (display_rules' NudgeShake). It is an Animator, so the frame loop sees
// it running and sleeps only once the object is back at rest.
#include <string>

#include "platform/anim/animator.h"

namespace sp {

class Nudge : public Animator {
 public:
  // The descendant (a path of child names joined by '/', as in a clip's tracks) shown for the
  // length of a flash; hidden at rest.
  std::string flash;

  void Answer();
  bool Running() const;

  void Update() override;
  void OnDisable() override { Rest(); }

 private:
  // Back at the rest place, the flash hidden, no clip applied any more.
  void Rest();
  float restX_ = 0, restScale_ = 1;
};

// The answer on `control` when it has a Nudge; nothing otherwise.
void AnswerRefused(Object* control);

}  // namespace sp
