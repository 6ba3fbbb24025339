/*
 * Sells the slide mode's hint, builds one arrow for each step of the designed path and slides the
 * strip along as the player follows it. A purchase is committed to the store first, then Show_Path
 * resets the strip, the board and the pet and turns the hint on. From there index_Hint names the
 * current arrow and Move_Lerp_Hint tells that the strip is on its way to the next; Gate, Update
 * and StepBack all work from this pair. The index rises only when a move ends, so code that needs
 * the arrows followed so far asks ArrowsFollowed.
 */
#include "hints/hint_display.h"

#include <algorithm>
#include <cmath>

#include "board/manager_map.h"
#include "board/player_control.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "levels/store_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/store/store.h"
#include "shop/shop_rules.h"

namespace sp {

namespace {

void SetImage(Object& arrow, float opacity) {
  if (Object* image = arrow.Child(0))
    if (auto* s = image->Get<Sprite>()) s->color = {1, 1, 1, opacity};
}
}  // namespace

void Manager_Canvas::ShowArrows() {
  const float strip = trans_Hint ? trans_Hint->localPosition.x : 0;
  for (size_t k = 0; k < List_Hint.size(); ++k) {
    // Used arrows and the current one lit, later ones faint.
    const float lit = static_cast<int32_t>(k) <= index_Hint ? kArrowLit : kArrowFaded;
    // The edge fade goes by where the arrow stands now: arrow 2 sits at 240 on the strip, so with
    // the strip at -120 its fade is taken at 120.
    SetImage(*List_Hint[k], lit * ArrowEdgeFade(strip + List_Hint[k]->localPosition.x));
  }
}

Manager_Canvas::~Manager_Canvas() {
  // A newer display may have taken Instance in its Awake; that one must stay.
  if (Instance == this) Instance = nullptr;
}

void Manager_Canvas::Start() {
  if (btn_Hint) btn_Hint->AddListener([this] { Set_Enb_Hint(false); });
}

int32_t Manager_Canvas::ArrowDir(int k) const {
  if (k < 0 || k >= static_cast<int>(List_Hint.size())) return 0;
  auto* a = List_Hint[k]->Get<Info_Arrow>();
  return a ? a->dir : 0;
}

HintGate Manager_Canvas::Gate(int32_t swipe) const {
  std::optional<int32_t> current;
  // While the strip slides from arrow 2 to arrow 3, a swipe is already judged against arrow 3.
  // Past the last arrow, current stays empty instead of holding ArrowDir's fallback 0.
  if (const int32_t k = ArrowsFollowed(); k < static_cast<int32_t>(List_Hint.size()))
    current = ArrowDir(k);
  return GateSwipe(isHint, current, swipe);
}

void Manager_Canvas::Set_Enb_Hint(bool from_Level1) {
  Store& store = *engine().store;
  PlayScreen* front = ScreenOverBoard();
  const PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay() || !session->Mode().stripHint) return;
  if (!from_Level1) {
    if (!HintForSale(Manager::Instance && Manager::Instance->isWin, isHint)) return;
    // Asked before the coins are touched, so a path without arrows costs nothing.
    if (session->PathSteps() == 0) {
      engine().log.Info("level " + std::to_string(session->Number()) +
                        " has no hint: its path has no swipe");
      return;
    }
    if (!CanBuyHint(store.Read(kCoinsKey))) {
      if (front) front->EnbShop();
      return;
    }
    // The coins and the mark of the hint paid for are one commit: a crash never takes the
    // coins without the hint, nor gives the hint for nothing.
    StoreChanges purchase;
    purchase.Set(kCoinsKey, AddCoins(store.Read(kCoinsKey), -kHintPrice));
    if (const std::optional<PaidHintMark> paid = PaidHintMarkOf(session->level))
      purchase.Set(paid->key, paid->value);
    purchase.Commit(store);
  }
  // On the paid way the commit has already taken the price, so none is passed here.
  if (front) front->SetTextHint();
  Show_Path();
}

void Manager_Canvas::ShowPaidHint() {
  const PlaySession* session = PlaySession::Instance;
  if (!session || !session->InPlay() || session->PathSteps() == 0) return;
  const std::optional<PaidHintMark> paid = PaidHintMarkOf(session->level);
  if (paid && engine().store->Read(paid->key) == paid->value) Show_Path();
}

void Manager_Canvas::Show_Path() {
  const PlaySession* session = PlaySession::Instance;
  // Must come before isHint and the panel are set, since it clears both.
  Default_Hint();
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Level();
  if (Player_Control::Instance) Player_Control::Instance->Reload_Player();
  isHint = true;
  if (session && !session->Teaches() && panel_Hint) panel_Hint->SetActive(true);
}

void Manager_Canvas::Default_Hint() {
  index_Hint = 0;
  isHint = false;
  Move_Lerp_Hint = false;
  if (panel_Hint) panel_Hint->SetActive(false);
  if (trans_Hint) trans_Hint->localPosition = {kStripStart, 0, 0};
  // Level numbers count from 1, indexes from 0. Without a session, -1 makes Creat_Hint only clear
  // the old arrows.
  Creat_Hint(PlaySession::Instance ? PlaySession::Instance->Number() - 1 : -1);
}

void Manager_Canvas::Creat_Hint(int32_t index_Level) {
  isHint = false;
  index_Hint = 0;
  // The old arrows go before the checks below, so an early return leaves an empty list and no
  // pointers to destroyed objects.
  for (Object* a : List_Hint) world().Destroy(*a);
  List_Hint.clear();
  const D_Map_Hint* d_Map_Hint =
      PlaySession::Instance ? PlaySession::Instance->level.record : nullptr;
  if (!d_Map_Hint || !trans_Hint || !obj_Arrow || index_Level < 0 ||
      index_Level >= static_cast<int32_t>(d_Map_Hint->list_Design_Hint.size()))
    return;
  const auto& path = d_Map_Hint->list_Design_Hint[index_Level].list;
  // Each arrow joins two neighbouring cells: 4 cells give 3 arrows, and an empty or one-cell path
  // gives none.
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    obj = &world().Instantiate(obj_Arrow, trans_Hint);
    // Arrows sit in a row 120 units apart, first leftmost; destroyed ones still count as
    // children until the end of the frame, so place by path index.
    obj->localPosition = {kArrowSpacing * static_cast<float>(k), 0, 0};
    List_Hint.push_back(obj);
    int32_t d = check_Dir(path[k].i, path[k].j, path[k + 1].i, path[k + 1].j);
    obj->Rotate(ArrowAngle(d));
    if (auto* info = obj->Get<Info_Arrow>()) info->dir = d;
  }
  for (Object* a : List_Hint) SetArrowAnimation(*a, false);
  Set_Anpha_Hint();
}

int32_t Manager_Canvas::check_Dir(int32_t iC, int32_t jC, int32_t iN, int32_t jN) {
  dir = StepDir({iC, jC}, {iN, jN});
  return dir;
}

void Manager_Canvas::SetArrowAnimation(Object& arrow, bool on) {
  if (auto* anim = arrow.Get<Animator>()) {
    anim->SetEnabled(on);
    // An arrow stopped partway through its animation returns to full size.
    if (!on) arrow.localScale = {1, 1};
  }
}

void Manager_Canvas::Set_Anpha_Hint() {
  if (index_Hint >= static_cast<int32_t>(List_Hint.size())) return;
  ShowArrows();
  if (index_Hint >= 1) SetArrowAnimation(*List_Hint[index_Hint - 1], false);
  SetArrowAnimation(*List_Hint[index_Hint], true);
}

void Manager_Canvas::FinishMove() {
  if (!Move_Lerp_Hint) return;
  if (trans_Hint) trans_Hint->localPosition = {target_Move_Hint.x, target_Move_Hint.y, 0};
  index_Hint += 1;
  Move_Lerp_Hint = false;
  Set_Anpha_Hint();
  // Set_Anpha_Hint returns early once the index has passed the last arrow; this call still
  // refreshes the opacities then.
  ShowArrows();
}

void Manager_Canvas::Set_Move_Lerp_Hint() {
  // A swipe that follows the next arrow before the strip has come to rest: the strip goes on
  // from where that move ends, so it stays one arrow per swipe.
  FinishMove();
  if (index_Hint < static_cast<int32_t>(List_Hint.size()))
    SetArrowAnimation(*List_Hint[index_Hint], false);
  if (trans_Hint) target_Move_Hint = StripTarget(trans_Hint->localPosition.xy());
  Move_Lerp_Hint = true;
}

void Manager_Canvas::StepBack() {
  if (Move_Lerp_Hint) {
    // A moving step is counted as made and then taken back: from index 2 on the move to 3, the
    // strip returns to 2.
    Move_Lerp_Hint = false;
    index_Hint += 1;
  }
  if (index_Hint <= 0 || !trans_Hint) return;
  if (index_Hint < static_cast<int32_t>(List_Hint.size()))
    SetArrowAnimation(*List_Hint[index_Hint], false);
  index_Hint -= 1;
  // Set from the index, not shifted from the present place, so a strip caught between two arrows
  // still lands exactly: index 2 puts it 240 left of its start.
  trans_Hint->localPosition.x = kStripStart - kArrowSpacing * static_cast<float>(index_Hint);
  Set_Anpha_Hint();
}

void Manager_Canvas::Update() {
  if (!Move_Lerp_Hint || !trans_Hint) return;
  // The last argument is this frame's distance: at speed 900 and 1/60 s, 15 units.
  StripStep step = MoveStrip(trans_Hint->localPosition.xy(), target_Move_Hint,
                             speed_Move_Lerp_Hint * world().time.deltaTime);
  trans_Hint->localPosition = {step.at.x, step.at.y, 0};
  ShowArrows();
  if (step.arrived) {
    index_Hint += 1;
    Set_Anpha_Hint();
    Move_Lerp_Hint = false;
  }
}

}  // namespace sp
