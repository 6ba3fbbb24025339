#include "frontend/back_key.h"

#include <algorithm>

#include "frontend/manager_canvas.h"
#include "platform/core/engine.h"
#include "shop/manager_shop.h"

namespace sp {

ManagerBack::~ManagerBack() {
  if (Instance == this) Instance = nullptr;
}

void ManagerBack::OnEnable() {
  if (auto* ui = engine().Service<UiSystem>()) ui->SetLayers(this);
}

void ManagerBack::OnDisable() {
  if (auto* ui = engine().Service<UiSystem>(); ui && ui->Layers() == this) ui->SetLayers(nullptr);
}

bool ManagerBack::IsLayer(const Object& o) const {
  return o.Get<SystemBack>() != nullptr;
}

Button* ManagerBack::Home(const Object& layer) const {
  const auto* back = layer.Get<SystemBack>();
  return back ? back->home : nullptr;
}

void ManagerBack::Update() {
  if (engine().input.KeyDown(Key::Back)) BtnBack();
}

void UndoKey::Update() {
  ManagerCanvas* front = ManagerCanvas::Instance;
  if (front && front->PlayOnTop() && engine().input.KeyDown(Key::Undo)) front->BtnUndo();
}

void ManagerBack::AddListObj(Object& panel) {
  if (std::find(ObjCurrent.begin(), ObjCurrent.end(), &panel) == ObjCurrent.end())
    ObjCurrent.push_back(&panel);
}

void ManagerBack::RemoveObj(Object& panel) {
  std::erase(ObjCurrent, &panel);
}

Object* ManagerBack::TopPanel() const {
  // The panel the player sees on top is the one drawn last, whatever the order the panels were
  // shown in (the win panel appears after an opened gift but is drawn under it).
  Object* top = nullptr;
  for (Object* panel : ObjCurrent)
    if (!top || panel->DrawnAfter(*top)) top = panel;
  return top;
}

void ManagerBack::BtnBack() {
  // While a fade covers the screen, the screen it leads to is not there yet to answer.
  if (ManagerCanvas* f = ManagerCanvas::Instance;
      f && f->panelFade && f->panelFade->ActiveInHierarchy())
    return;
  if (Object* top = TopPanel())
    if (auto* back = top->Get<SystemBack>()) back->UnitBack();
}

void SystemBack::Start() {
  if (!isStart) return;
  isStart = false;
  if (ManagerBack::Instance) ManagerBack::Instance->AddListObj(object());
}

void SystemBack::OnEnable() {
  if (isStart) return;  // the first registration waits for the first frame
  if (ManagerBack::Instance) ManagerBack::Instance->AddListObj(object());
}

void SystemBack::OnDisable() {
  if (ManagerBack::Instance) ManagerBack::Instance->RemoveObj(object());
}

void SystemBack::UnitBack() {
  ManagerCanvas* f = ManagerCanvas::Instance;
  if (!f) return;
  switch (static_cast<BackCode>(indexType)) {
    case BackCode::OpenLeave:
      f->OpenLeave();
      break;
    case BackCode::StayInGame:
      f->Close_Stay_Leave();
      break;
    case BackCode::BackToStart:
      f->BackMenuPackGame();
      break;
    case BackCode::BackFromLevels:
      f->BackLevelGame();
      break;
    case BackCode::Pause:
      f->SetOpenPause(true);
      break;
    case BackCode::Resume:
      f->SetDisPause();
      break;
    case BackCode::Next:
      f->NextLevel();
      break;
    case BackCode::CloseGift:
      f->SetCloseGift();
      break;
    case BackCode::CloseShop:
      f->OutShop();
      break;
    case BackCode::CloseReward:
      if (ManagerShop::Instance) ManagerShop::Instance->OkRecive();
      break;
    case BackCode::RateLater:
      f->LaterRatting();
      break;
    default:
      break;
  }
}

}  // namespace sp
