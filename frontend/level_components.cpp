/*
 * Hands a level button's press, and the showing of two panels, to the current ManagerCanvas; while
 * there is none, these handlers do nothing.
 */
#include "frontend/level_components.h"

#include "frontend/manager_canvas.h"

namespace sp {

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
