/*
 * Marks level buttons from a pack's progress, and passes presses and panel openings on to
 * ManagerCanvas, which itself calls ShowButtonLooks for the cat packs.
 */
#include "frontend/level_select_components.h"

#include "frontend/manager_canvas.h"
#include "frontend/progress_rules.h"

namespace sp {

void ShowButtonLooks(const std::vector<Object*>& buttons, int32_t completed) {
  const int32_t levels = static_cast<int32_t>(buttons.size());
  for (int32_t level = 1; level <= levels; ++level) {
    // With 6 of 80 completed, level 6 is done, 7 is next and 8 stays locked; with 80 completed
    // none is next.
    const ButtonLook look = LevelButtonLook(level, completed, levels);
    // Nothing here locks a button again, so the looks rely on progress not going down while the
    // scene lives.
    if (look == ButtonLook::kLocked) continue;
    Object* button = buttons[level - 1];
    if (!button) continue;
    // One marker only: the level that was next when the list was last shown may be done now.
    auto show = [button](int slot, bool shown) {
      if (Object* part = button->Child(slot)) part->SetActive(shown);
    };
    show(level_slot::kLock, false);
    show(level_slot::kDone, look == ButtonLook::kCompleted);
    show(level_slot::kNext, look == ButtonLook::kNext);
  }
}

void LevelBtn::LoadLevel(const std::string& text) {
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->LoadLevel(text);
}

void LevelPannel::OnEnable() {
  if (ManagerCanvas* f = ManagerCanvas::Instance) {
    f->SetUnLockLevel();
    f->SetStarMenu();
  }
}

void MenuPannel::OnEnable() {
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->MathAmountStar();
}

}  // namespace sp
