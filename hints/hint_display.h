#pragma once
// The hint display of the slide mode: buying a hint and showing the designed path as a strip of
// arrows, the current one lit; while it is on, the pet accepts only the current arrow's swipe.
#include <cstdint>
#include <vector>

#include "hints/hint_rules.h"
#include "levels/play_session.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace sp {

class Manager_Canvas : public Component, public PathStrip {
 public:
  static inline Manager_Canvas* Instance = nullptr;

  Object* trans_Hint = nullptr;
  Template obj_Arrow;
  std::vector<Object*> List_Hint;
  Object* obj = nullptr;
  bool Move_Lerp_Hint = false;
  Vec2 target_Move_Hint;
  float speed_Move_Lerp_Hint = 900;
  int32_t index_Hint = 0;
  int32_t dir = 0;
  Button* btn_Hint = nullptr;
  Object* panel_Hint = nullptr;
  bool isHint = false;

  void Awake() override { Instance = this; }
  ~Manager_Canvas() override;
  void Start() override;
  void Update() override;

  // Buys (or, on level 1, grants) the hint of the slide level in play and shows it. A level whose
  // path has no arrows sells none. A bought hint is kept in the store until the level is won.
  void Set_Enb_Hint(bool from_Level1) override;
  // Shows the hint of the level in play again, free, when one was bought for it and it has not
  // been won since (a level start).
  void ShowPaidHint() override;
  void Default_Hint() override;
  // Restarts the level with the path shown from its first arrow (after a purchase, and when a
  // level with a hint on is restarted).
  void Show_Path();
  // The arrows of level `index_Level` (0-based) of the record the level in play is from.
  void Creat_Hint(int32_t index_Level) override;
  int32_t check_Dir(int32_t i_Current, int32_t j_Current, int32_t i_Next, int32_t j_Next);
  void Set_Move_Lerp_Hint() override;
  // Undo of a slide that took the current arrow: the strip one arrow back (a step still moving
  // counts as made).
  void StepBack() override;
  void Set_Anpha_Hint();

  void SetPanelShown(bool shown) override {
    if (panel_Hint) panel_Hint->SetActive(shown);
  }
  // The swipe arrow k asks for.
  int32_t ArrowDir(int k) const;
  // The arrows followed so far: the strip's index, and one more while it slides on to the next.
  int32_t ArrowsFollowed() const override { return index_Hint + (Move_Lerp_Hint ? 1 : 0); }
  // What the hint gate makes of a swipe now (GateSwipe over this display's state).
  HintGate Gate(int32_t swipe) const override;

 private:
  void SetArrowAnimation(Object& arrow, bool on);
  // A strip move under way ends at once: the strip on its target, the next arrow current.
  void FinishMove();
  // Each arrow's opacity from its place on the path and in the strip.
  void ShowArrows();
};

}  // namespace sp
