#pragma once
// The three pets of the menus: an opening pose each time they are shown, then an idle animation
// every two to four seconds while the level select is closed.
#include "platform/anim/animator.h"

namespace sp {

class UI_Character : public Component {
 public:
  Animator* anim_Hamter = nullptr;
  Animator* anim_Cun = nullptr;
  Animator* anim_Tho = nullptr;
  float time_Count = 0;  // seconds since the last idle animation
  float time_Delay = 2;  // wait before the next one
  bool is_Time = false;
  Object* panel_Level = nullptr;  // while it is shown the characters stay still

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Two of the three characters react, in either order; the third keeps still.
  void PlayOpeningPose();
  // Draw `r` of 0..5 of the idle table; other values play nothing.
  void PlayIdle(int r);

 private:
  void NewDelay();
};

}  // namespace sp
