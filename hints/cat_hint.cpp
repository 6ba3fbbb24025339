#include "hints/cat_hint.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "catgrid/catgrid_rules.h"
#include "hints/hint_rules.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/path_text.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "presentation/display_settings.h"
#include "shop/shop_rules.h"

namespace sp {

namespace {

constexpr int kHintGroup = 5;  // a button's hint connectors and dot (hint_rules.h)

void ShowHintPiece(Object& button, int piece) {
  if (Object* group = button.Child(kHintGroup))
    if (Object* o = group->Child(piece)) o->SetActive(true);
}

}  // namespace

void Manager::ReadSuggestHint(Object& obj) {
  SuggestHint.clear();
  plusHint.clear();
  const Hint* h = obj.Get<Hint>();
  if (!h) return;
  // A designers' fault leaves the level without a hint, said once when the level loads.
  auto cells = ParsePathText(h->hint);
  if (!cells) {
    engine().log.Warning(NameCat() + ": path text \"" + h->hint +
                         "\" is not cell numbers each followed by \"-\"; the level has no hint");
    return;
  }
  for (int k : *cells) {
    if (k < 0 || static_cast<size_t>(k) >= TransBtnArray.size()) {
      engine().log.Warning(NameCat() + ": path text \"" + h->hint + "\": " + std::to_string(k) +
                           " is not a cell of the level (it has " +
                           std::to_string(TransBtnArray.size()) + "); the level has no hint");
      return;
    }
  }
  for (char c : h->hint) {
    if (c != '-') {
      plusHint += c;
      continue;
    }
    int32_t k = 0;
    std::from_chars(plusHint.data(), plusHint.data() + plusHint.size(), k);
    SuggestHint.push_back(k);
    plusHint.clear();
  }
}

void Manager::SetObjHint() {
  ListObjHint.clear();
  for (int32_t k : SuggestHint) {
    if (k < 0 || static_cast<size_t>(k) >= TransBtnArray.size()) continue;
    if (Object* button = TransBtnArray[k]->Child(0)) ListObjHint.push_back(button);
  }
}

void Manager::GetObjHint() {
  if (ListObjHint.empty()) return;  // a level without a designed path sells no hint
  // Each purchase reveals more of the path, so a shown reveal is sold again; a won level is not.
  if (!HintForSale(isWin, false)) return;
  Store& store = *engine().store;
  PlayScreen* front = ScreenOverBoard();
  if (!CanBuyHint(store.Read(kCoinsKey))) {
    if (front) front->EnbShop();
    return;
  }
  if (front) {
    front->SetTextHint(kHintPrice);
  } else {
    store.Write(kCoinsKey, AddCoins(store.Read(kCoinsKey), -kHintPrice));
    store.Flush();
  }
  ChangerObjBtnConvertBegine();
  ResetLevel();
  StartRoutine(DelayHint(true));
}

void Manager::GetObjHint_TayHuongDan() {
  StartRoutine(DelayHint(false));
}

Routine Manager::DelayHint(bool isNormal) {
  const int32_t n = static_cast<int32_t>(ListObjHint.size());
  if (n == 0) co_return;
  indexHint = RevealedSteps(indexHint, n, !isNormal || isTestHint);
  // The bound is read each step: a purchase made meanwhile carries this run on as well.
  for (int32_t i = 0; i < indexHint; ++i) {
    SetHintStep(i);
    co_await WaitSeconds{RevealPause(i)};
  }
}

int32_t Manager::SetHintStep(int32_t i) {
  if (i < 0 || static_cast<size_t>(i) + 1 >= ListObjHint.size()) return -1;
  Object& a = *ListObjHint[i];
  Object& b = *ListObjHint[i + 1];
  if (!a.Parent() || !b.Parent()) return -1;
  indexDir =
      CheckElement4Beside(a.Parent()->localPosition.x, a.Parent()->localPosition.y, *b.Parent());
  if (indexDir == kNotBeside) return kNotBeside;
  StepConnectors connectors = RevealConnectors(indexDir);
  ShowHintPiece(a, kHintDot);
  ShowHintPiece(b, kHintDot);
  ShowHintPiece(a, connectors.from);
  ShowHintPiece(b, connectors.to);
  return indexDir;
}

void Manager::ReadHint() {
  std::string text;
  for (Object* button : BtnGrid)
    if (Object* cell = button->Parent()) text += std::to_string(cell->SiblingIndex()) + "-";
  hint = text;
  engine().log.Info(hint);
}

// ---- The guide hand -----------------------------------------------------------------------

void TayHuongDan::OnEnable() {
  Manager* m = Manager::Instance;
  points_.clear();
  t_ = 0;
  if (!m) return;
  for (size_t k = 0; k < m->ListObjHint.size() && k < size_t(kGuideHandCells); ++k)
    points_.push_back(m->ListObjHint[k]->WorldPosition());
  if (!points_.empty()) object().SetWorldPosition(points_[0]);
  m->GetObjHint_TayHuongDan();
}

void TayHuongDan::Update() {
  Manager* m = Manager::Instance;
  if (!m || m->BtnGrid.size() > 1 || m->isWin) {
    object().SetActive(false);  // the player has taken over
    return;
  }
  if (points_.size() < 2) return;
  // With reduced motion the hand rests on the path's start, as a still loop stands at its first
  // pose; the hint's dots show the way on.
  if (ReducedMotion(engine())) {
    object().SetWorldPosition(points_[0]);
    if (hand) hand->localScale = {1, 1};
    return;
  }
  // Press on the start, drag through the first cells, hold, shrink away, again.
  const float press = 0.3f, move = stepSeconds * static_cast<float>(points_.size() - 1),
              hold = 0.4f, fade = 0.3f;
  t_ += world().time.deltaTime;
  if (t_ > press + move + hold + fade) t_ = 0;
  float along =
      std::clamp((t_ - press) / stepSeconds, 0.0f, static_cast<float>(points_.size() - 1));
  size_t k = std::min(static_cast<size_t>(along), points_.size() - 2);
  float u = along - static_cast<float>(k);
  object().SetWorldPosition(points_[k] + (points_[k + 1] - points_[k]) * u);
  if (!hand) return;
  // By scale, not opacity: the picture's overlapping layers would show through a fade.
  const float end = press + move + hold;
  float s = t_ < press ? std::min(1.0f, t_ / (press * 0.6f))
            : t_ < end ? 1.0f
                       : 1.0f - (t_ - end) / fade;
  hand->localScale = {s, s};
}

}  // namespace sp
