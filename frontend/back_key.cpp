#include "frontend/back_key.h"

#include <algorithm>

#include "frontend/manager_canvas.h"
#include "platform/core/engine.h"
#include "shop/manager_shop.h"

namespace sp {

ManagerBack::~ManagerBack() {
  if (Instance == this) Instance = nullptr;
}

void ManagerBack::Update() {
  if (engine().input.KeyDown(Key::Back)) BtnBack();
}

void ManagerBack::AddListObj(Object& panel) {
  if (std::find(ObjCurrent.begin(), ObjCurrent.end(), &panel) == ObjCurrent.end()) ObjCurrent.push_back(&panel);
}

void ManagerBack::RemoveObj(Object& panel) { std::erase(ObjCurrent, &panel); }

void ManagerBack::BtnBack() {
  if (ObjCurrent.empty()) return;
  if (auto* back = ObjCurrent.back()->Get<SystemBack>()) back->UnitBack();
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
  switch (indexType) {
    case 1: f->OpenLeave(); break;
    case 2: f->Close_Stay_Leave(); break;
    case 3: f->BackMenuPackGame(); break;
    case 4: f->BackLevelGame(); break;
    case 5: f->SetOpenPause(true); break;
    case 6: f->SetDisPause(); break;
    case 7: f->NextLevel(); break;
    case 8: f->SetCloseGift(); break;
    case 9: f->OutShop(); break;
    case 11:
      if (ManagerShop::Instance) ManagerShop::Instance->OkRecive();
      break;
    case 12: f->LaterRatting(); break;
    default: break;
  }
}

}  // namespace sp
