#include "frontend/panel_effect.h"

#include "audio/manager_music.h"
#include "frontend/manager_canvas.h"

namespace sp {

void PanelEffect::Awake() {
  RegisterOperation("SetKey", [this] { SetKey(); });
  RegisterOperation("DisObj", [this] { DisObj(); });
}

void PanelEffect::SetKey() {
  ManagerCanvas* f = ManagerCanvas::Instance;
  if (!f) return;
  switch (indexDir) {
    case 1: f->MenuControl(); break;
    case 2:
    case -2:
    case -3:
    case -4:
    case 8: f->MenuPackControl(indexDir); break;
    case 3: f->BackMenuPackControl(); break;
    case 4: f->BackLevelControl(); break;
    case 5: f->LoadLevelControl(); break;
    case 6:
      f->BackLevelControlFromGamePlay();
      if (rateWin) {
        rateWin = false;
        f->OpenRatting(true);
      }
      break;
    case 7: f->PlayNowControl(); break;
    default: break;
  }
}

void PanelEffect::DisObj() { object().SetActive(false); }

void Perfect::Awake() {
  RegisterOperation("GoSound", [this] { GoSound(); });
  RegisterOperation("SetKey", [this] { SetKey(); });
  RegisterOperation("Hide", [this] { object().SetActive(false); });
}

void Perfect::GoSound() {
  if (indexKey != 1 && ManagerMusic::Instance) ManagerMusic::Instance->GoSound();
}

void Perfect::SetKey() {
  ManagerCanvas* f = ManagerCanvas::Instance;
  if (!f) return;
  if (indexKey == 1)
    f->EndPerfectFly();
  else
    f->EndGoFly();
}

void GiftOpen::Awake() {
  RegisterOperation("SoundOpen", [this] { SoundOpen(); });
  RegisterOperation("GiftReviced", [this] { GiftReviced(); });
}

void GiftOpen::SoundOpen() {
  if (ManagerMusic::Instance) ManagerMusic::Instance->GiftOpenSound();
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->SetTextHintPlus(100);
}

void GiftOpen::GiftReviced() {
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->isRecived = true;
}

}  // namespace sp
