// The level select: the main pack's button list, its numbers and looks, the pack star texts and
// a level button's press.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "board/swipe_rules.h"
#include "frontend/level_select_components.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "frontend/progress_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "presentation/nudge.h"

namespace sp {

namespace {

constexpr int kPages = 4;

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

Object* Part(Object* button, int slot) {
  return button ? button->Child(slot) : nullptr;
}

void SetText(Object* o, std::string text) {
  if (!o) return;
  if (auto* t = o->Get<Text>()) t->text = std::move(text);
}

}  // namespace

void ManagerCanvas::SetAddList() {
  Level.clear();
  LevelN8.clear();
  if (!transLevel8) return;
  for (int p = 0; p < std::min(kPages, transLevel8->ChildCount()); ++p) {
    Object* page = transLevel8->Child(p);
    for (int r = 0; r < page->ChildCount(); ++r) {
      Object* row = page->Child(r);
      for (int b = 0; b < row->ChildCount(); ++b) {
        Level.push_back(row->Child(b));
        LevelN8.push_back(row->Child(b));
      }
    }
  }
}

void ManagerCanvas::SetLevelIndex() {
  for (size_t i = 0; i < LevelN8.size(); ++i) {
    std::string n = std::to_string(i + 1);
    SetText(Part(LevelN8[i], level_slot::kNumber), i + 1 < 10 ? "0" + n : n);
  }
  for (size_t i = 0; i < Level.size(); ++i)
    SetText(Part(Level[i], level_slot::kLevelText), std::to_string(i + 1));
}

void ManagerCanvas::SetUnLockLevel() {
  ShowButtonLooks(LevelN8, engine().store->Read(kMainPackProgressKey));
  // The badge lies inside the lock overlay: it is seen only while its level is locked.
  for (int32_t level = 1; level <= static_cast<int32_t>(LevelN8.size()); ++level)
    if (HasGiftBadge(level))
      Show(Part(Part(LevelN8[level - 1], level_slot::kLock), level_slot::kGiftBadge), true);
  // Par is worked out only for levels won, whose best is stored.
  Store& store = *engine().store;
  for (int32_t level = 1; level <= static_cast<int32_t>(LevelN8.size()); ++level) {
    const int32_t best = store.Read(BestSwipesKey(level));
    const bool crowned =
        best >= 1 && Manager::Instance && WonAtPar(best, Manager::Instance->Par(level));
    Show(Part(LevelN8[level - 1], level_slot::kCrown), crowned);
  }
}

void ManagerCanvas::SetStarMenu() {
  Store& store = *engine().store;
  Text* texts[] = {textStarMenu1, textStarMenu2, textStarMenu3, textStarMenu4};
  for (int k = 0; k < 4; ++k)
    if (texts[k])
      texts[k]->text = std::to_string(store.Read(CatPackProgressKey(k + 1))) + "/" +
                       std::to_string(kCatPackLevels);
}

void ManagerCanvas::MathAmountStar() {
  Store& store = *engine().store;
  int64_t total = 0;
  for (int32_t pack = 1; pack <= kCatPacks; ++pack) total += store.Read(CatPackProgressKey(pack));
  // Four stored integers can overflow a 32-bit sum only in a hand-edited store.
  indexAmountStar = static_cast<int32_t>(std::clamp<int64_t>(
      total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (amoutStar) amoutStar->text = std::to_string(indexAmountStar);
}

void ManagerCanvas::LoadLevel(const std::string& text) {
  int32_t n = 0;
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || stop != end || n < 1 || n > static_cast<int32_t>(LevelN8.size())) {
    engine().log.Info("level button: \"" + text + "\" is not a level of the main pack (1.." +
                      std::to_string(LevelN8.size()) + ")");
    return;
  }
  // During a screen change the choice is already made: a press then (a key reaching a button
  // under the fade) must not change the level the fade starts.
  if (panelFade && panelFade->ActiveSelf()) return;
  // A main-pack button chooses the slide mode, whatever cat level was chosen before it.
  if (PlaySession::Instance) PlaySession::Instance->chosen = {&kSlideMode, 0, n};
  Object* lock = Part(LevelN8[n - 1], level_slot::kLock);
  if (lock && lock->ActiveSelf()) {  // a locked level only remembers the choice, and says no
    AnswerRefused(LevelN8[n - 1]);
    return;
  }
  if (!panelEffect) return;
  panelEffect->Request(FadeAction::StartChosenLevel);
  Show(panelFade, true);
}

}  // namespace sp
