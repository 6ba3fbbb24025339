// The front end of the cat grid mode: the four 60-level packs' buttons, starting their levels,
// their wins and Next; levels/board_mode.cpp puts them in the mode's table. A cat level is
// chosen and played as the play session's level of its pack; its progress is "LevelN" + pack, and
// the main pack's "LevelN8",
// "GiftN8", "TopStar" and gift meter are left as they are.
#include <algorithm>
#include <charconv>
#include <string>

#include "audio/manager_music.h"
#include "frontend/level_select_components.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "hints/hint_display.h"
#include "levels/level_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "presentation/nudge.h"

namespace sp {

namespace {

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

Object* Part(Object* button, int slot) {
  return button ? button->Child(slot) : nullptr;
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
    ShowButtonLooks(*buttons, engine().store->Read(CatPackProgressKey(pack)));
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
  if (lock && lock->ActiveSelf()) {  // a locked level starts nothing, and says no
    AnswerRefused((*buttons)[n - 1]);
    return;
  }
  if (!panelEffect) return;
  if (panelFade && panelFade->ActiveSelf()) return;  // a screen change under way keeps its choice
  if (PlaySession::Instance) PlaySession::Instance->chosen = {&kCatGridMode, pack, n};
  panelEffect->Request(FadeAction::StartChosenLevel);
  Show(panelFade, true);
}

void ManagerCanvas::LoadLevelCatControl() {
  // The slide mode's hint button gives way to the mode's own.
  if (Manager_Canvas::Instance && Manager_Canvas::Instance->btn_Hint)
    Show(&Manager_Canvas::Instance->btn_Hint->object(), false);
  if (Manager::Instance && PlaySession::Instance)
    Manager::Instance->LoadLevelCat(PlaySession::Instance->chosen.pack,
                                    PlaySession::Instance->chosen.number);
}

void ManagerCanvas::WinPanelCat() {
  // The gift meter counts main-pack levels; a cat win panel shows none.
  Show(objGiftTextNotOpen, false);
  if (textSwipesWin) textSwipesWin->text.clear();
}

void ManagerCanvas::EndPerfectFlyCat() {
  if (ManagerMusic::Instance) ManagerMusic::Instance->WinSound();
  Show(objWin, true);
}

void ManagerCanvas::NextLevelCat() {
  PlaySession* session = PlaySession::Instance;
  if (!session) return;
  const LevelChoice next = {&kCatGridMode, session->level.id.pack, session->Number() + 1};
  session->chosen = next;
  // After the pack's last level, or before a level that cannot be played: back to its list.
  if (next.number > next.mode->levelCount || !next.mode->canPlay(*session)) {
    BackLevelGameFromGamePlay();
    return;
  }
  Show(objWin, false);
  Manager::Instance->LoadLevelCat(next.pack, next.number);
  SetGoFly();
}

void ManagerCanvas::BtnReloadCat() {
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
}

}  // namespace sp
