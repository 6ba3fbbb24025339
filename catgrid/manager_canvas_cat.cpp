// The front end of the cat grid mode: the four 60-level packs' buttons, starting their levels,
// their wins and Next. A cat level is level indexLevelCat of pack indexPackCat; its progress is
// "LevelN" + pack, and the main pack's "LevelN8", "GiftN8", "TopStar" and gift meter are left
// as they are.
#include <algorithm>
#include <charconv>
#include <string>

#include "audio/manager_music.h"
#include "frontend/level_components.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "hints/manager_canvas_hint.h"
#include "levels/manager.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace sp {

namespace {

constexpr float kBannerDelay = 0.5f;  // as for a slide level

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

Object* Part(Object* button, int slot) {
  return button ? button->Child(slot) : nullptr;
}

std::string ProgressKey(int32_t pack) {
  return "LevelN" + std::to_string(pack);
}

}  // namespace

std::vector<Object*>* ManagerCanvas::PackButtonsCat(int32_t pack) {
  switch (pack) {
    case 1:
      return &LevelN1;
    case 2:
      return &LevelN2;
    case 3:
      return &LevelN3;
    case 4:
      return &LevelN4;
    default:
      return nullptr;
  }
}

void ManagerCanvas::SetUnLockLevelCat(int32_t pack) {
  if (std::vector<Object*>* buttons = PackButtonsCat(pack))
    ShowButtonLooks(*buttons, engine().store->Read(ProgressKey(pack)));
}

void ManagerCanvas::LoadLevelCat(int32_t pack, const std::string& text) {
  std::vector<Object*>* buttons = PackButtonsCat(pack);
  int32_t n = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, n);
  if (!buttons || ec != std::errc() || stop != end || n < 1 ||
      n > static_cast<int32_t>(buttons->size())) {
    engine().log.Info("level button: \"" + text + "\" is not a level of cat-grid pack " +
                      std::to_string(pack));
    return;
  }
  Object* lock = Part((*buttons)[n - 1], level_slot::kLock);
  if (lock && lock->ActiveSelf()) return;  // a locked level does nothing
  if (!panelEffect) return;
  indexPackCat = pack;
  indexLevelCat = n;
  panelEffect->Request(FadeAction::StartChosenLevel);
  Show(panelFade, true);
}

void ManagerCanvas::LoadLevelCatControl() {
  Manager* m = Manager::Instance;
  if (!m || !m->CanPlayCat(indexPackCat, indexLevelCat)) {
    indexPackCat =
        0;  // the player stays on the pack's list; a main-pack press plays the slide mode
    return;
  }
  for (Object* o : {objLevel1, objLevel2, objLevel3, objLevel4, objLevel, objStart}) Show(o, false);
  Show(objGamePlay, true);
  // The slide mode's hint button gives way to the mode's own.
  if (Manager_Canvas::Instance && Manager_Canvas::Instance->btn_Hint)
    Show(&Manager_Canvas::Instance->btn_Hint->object(), false);
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  m->LoadLevelCat(indexPackCat, indexLevelCat);
}

void ManagerCanvas::WinPanelCat() {
  Store& store = *engine().store;
  const std::string key = ProgressKey(indexPackCat);
  if (store.Read(key) < indexLevelCat) {
    store.Write(key, indexLevelCat);
    store.Flush();
  }
  // The gift meter counts main-pack levels; a cat win panel shows none.
  Show(objGiftTextNotOpen, false);
}

void ManagerCanvas::EndPerfectFlyCat() {
  if (ManagerMusic::Instance) ManagerMusic::Instance->WinSound();
  Show(objWin, true);
}

void ManagerCanvas::NextLevelCat() {
  Manager* m = Manager::Instance;
  indexLevelCat += 1;
  // After the pack's last level, or before a level that cannot be played: back to its list.
  if (indexLevelCat > Manager::kPackLevelsCat || !m ||
      !m->CanPlayCat(indexPackCat, indexLevelCat)) {
    BackLevelGameFromGamePlay();
    return;
  }
  Show(objWin, false);
  m->LoadLevelCat(indexPackCat, indexLevelCat);
  SetGoFly();
}

void ManagerCanvas::BtnReloadCat() {
  Invoke("SetGoFly", kBannerDelay);
  lockControl = false;
  Manager* m = Manager::Instance;
  if (!m) return;
  m->ResetLevel();
  // What the player paid for stays revealed.
  for (int32_t i = 0; i < m->indexHint; ++i) m->SetHintStep(i);
}

void ManagerCanvas::BackLevelCatFromGamePlay() {
  if (Manager::Instance) Manager::Instance->SetDisLevelCat();
  if (Manager_Canvas::Instance && Manager_Canvas::Instance->btn_Hint)
    Show(&Manager_Canvas::Instance->btn_Hint->object(), true);
  Show(objGiftTextNotOpen, true);
  Object* packs[] = {objLevel1, objLevel2, objLevel3, objLevel4};
  if (indexPackCat >= 1 && indexPackCat <= 4) Show(packs[indexPackCat - 1], true);
  indexPackCat = 0;
}

}  // namespace sp
