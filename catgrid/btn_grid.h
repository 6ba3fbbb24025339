#pragma once
// The cat grid's small components: a cell button's pointer rule, the cat's per-frame walk and
// the refresh of a 60-level pack's buttons.
#include <cstdint>

#include "platform/core/component.h"

namespace sp {

// On each cell button (a UI raycast target): a touch moving onto it extends or shortens the
// path, unless the pointer is also over another screen control, one not tagged "PanelGamePlay",
// or the front end's input is locked. A mouse that only hovers draws nothing; a press that starts
// on the button counts as entering it.
class BtnGrid : public Component {
 public:
  void OnPointerEnter() override;
  void Update() override;

 private:
  void Enter();
  int64_t enteredFrame_ = -1;
};

// Whether a screen control other than the cat grid's buttons and those tagged "PanelGamePlay"
// lies under the screen point (top-left origin).
bool OverOtherControl(const World& world, Vec2 screenTopLeft);

// On the mode's screen part: the cat walks every frame while the part is shown.
class CatWalk : public Component {
 public:
  void Update() override;
};

// On the mode's screen part: while the play screen is on top, the arrow keys (and a gamepad's
// d-pad) step the cat's path to the cell beside its end that way, as a drag onto that cell
// does, and leave the menu focus alone.
class CatKeys : public Component {
 public:
  void Update() override;
};

// On a 60-level pack's panel: the button looks follow "LevelN" + TypeN each time it is shown.
class PackLevelPanel : public Component {
 public:
  explicit PackLevelPanel(int32_t type = 0) : TypeN(type) {}
  int32_t TypeN = 0;
  void OnEnable() override;
};

}  // namespace sp
