/*
 * Turns animation events into front-end calls: components register operations by name, and their
 * handlers pass the work to the ManagerCanvas and ManagerMusic singletons. For a fade, the code
 * stored in indexDir selects the canvas call that SetKey makes, and DisObj then hides the panel. A
 * handler whose singleton is absent skips that call.
 */
#include "frontend/panel_effect.h"

#include "audio/manager_music.h"
#include "frontend/manager_canvas.h"
#include "frontend/progress_rules.h"

namespace sp {

void PanelEffect::Awake() {
  RegisterOperation("SetKey", [this] { SetKey(); });
  RegisterOperation("DisObj", [this] { DisObj(); });
}

// indexDir is read but not cleared, so another SetKey without a new Request repeats the same
// action.
void PanelEffect::SetKey() {
  ManagerCanvas* f = ManagerCanvas::Instance;
  if (!f) return;
  switch (static_cast<FadeAction>(indexDir)) {
    case FadeAction::ToPackMenu:
      f->MenuControl();
      break;
    case FadeAction::Pack1List:
    case FadeAction::Pack2List:
    case FadeAction::Pack3List:
    case FadeAction::Pack4List:
    case FadeAction::MainList:
      // Five lists share this call, so the raw code goes along to tell them apart, such as -3 for
      // Pack3List.
      f->MenuPackControl(indexDir);
      break;
    case FadeAction::ToStart:
      f->BackMenuPackControl();
      break;
    case FadeAction::BackToPackMenu:
      f->BackLevelControl();
      break;
    case FadeAction::StartChosenLevel:
      f->LoadLevelControl();
      break;
    case FadeAction::LeavePlay:
      f->BackLevelControlFromGamePlay();
      if (rateWin) {
        // Lowering the flag first makes this a single offer: the next LeavePlay opens no prompt
        // unless rateWin is set again.
        rateWin = false;
        f->OpenRatting(true);
      }
      break;
    case FadeAction::PlayNow:
      f->PlayNowControl();
      break;
    case FadeAction::Replay:
      f->ReplayControl();
      break;
    default:
      break;
  }
}

void PanelEffect::DisObj() {
  object().SetActive(false);
}

void Perfect::Awake() {
  RegisterOperation("GoSound", [this] { GoSound(); });
  RegisterOperation("SetKey", [this] { SetKey(); });
  RegisterOperation("Hide", [this] { object().SetActive(false); });
}

void Perfect::GoSound() {
  // indexKey 1 is the perfect form, which stays silent here; any other value counts as the go
  // form.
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
  // The coins were paid with the win; the counter shows them as the box opens.
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->SetTextHint();
}

void GiftOpen::GiftReviced() {
  if (ManagerCanvas::Instance) ManagerCanvas::Instance->isRecived = true;
}

}  // namespace sp
