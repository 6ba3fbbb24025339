/*
 * Sells a hint and runs the arrow strip that shows the level's path. Set_Enb_Hint takes the price,
 * has Default_Hint rebuild the strip, puts the level back to its start and only then turns the
 * hint on. After that, Set_Move_Lerp_Hint starts a move and Update carries it out frame by frame.
 * index_Hint ties these together: it names the current arrow, decides which arrows are lit, and
 * goes up only when a move arrives.
 */
#include "hints/manager_canvas_hint.h"

#include <algorithm>
#include <cmath>

#include "board/manager_map.h"
#include "board/player_control.h"
#include "frontend/manager_canvas.h"
#include "levels/level_components.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/store/store.h"

namespace sp {

namespace {
constexpr int32_t kHintCost = 50;

// Arrows in the strip's five slots are drawn in full; beyond them they fade out before the
// panel's rounded ends, so a used or a later arrow never shows past the panel.
constexpr float kFullSlots = 2 * Manager_Canvas::kArrowSpacing;
constexpr float kFadeWidth = Manager_Canvas::kArrowSpacing / 2;

float EdgeFade(float x) { return std::clamp((kFullSlots + kFadeWidth - std::abs(x)) / kFadeWidth, 0.0f, 1.0f); }

void SetImage(Object& arrow, float opacity) {
  if (Object* image = arrow.Child(0))
    if (auto* s = image->Get<Sprite>()) s->color = {1, 1, 1, opacity};
}
}  // namespace

void Manager_Canvas::ShowArrows() {
  // Strip x plus arrow x gives the place in the panel. At the start, arrow 4 stands at -240.2 +
  // 480 = 239.8 and is drawn in full, while arrow 5 at 359.8 is invisible.
  const float strip = trans_Hint ? trans_Hint->localPosition.x : 0;
  for (size_t k = 0; k < List_Hint.size(); ++k) {
    // Used arrows and the current one lit, later ones faint.
    const float lit = static_cast<int32_t>(k) <= index_Hint ? 1 : 0.3f;
    SetImage(*List_Hint[k], lit * EdgeFade(strip + List_Hint[k]->localPosition.x));
  }
}

Manager_Canvas::~Manager_Canvas() {
  // Another display may have taken over Instance by now, and it must stay registered.
  if (Instance == this) Instance = nullptr;
}

void Manager_Canvas::Start() {
  if (btn_Hint) btn_Hint->AddListener([this] { Set_Enb_Hint(false); });
}

int32_t Manager_Canvas::ArrowDir(int k) const {
  // 0 stands for no arrow, since check_Dir gives only 1 to 4.
  if (k < 0 || k >= static_cast<int>(List_Hint.size())) return 0;
  auto* a = List_Hint[k]->Get<Info_Arrow>();
  return a ? a->dir : 0;
}

void Manager_Canvas::Set_Enb_Hint(bool from_Level1) {
  Store& store = *engine().store;
  ManagerCanvas* front = ManagerCanvas::Instance;
  if (!from_Level1) {
    // A balance of exactly 50 is enough and leaves 0. With less, the shop opens and neither the
    // level nor the strip is touched.
    if (store.Read("Hint") < kHintCost) {
      if (front) front->EnbShop();
      return;
    }
    store.Write("Hint", store.Read("Hint") - kHintCost);
    store.Flush();
  }
  if (front) front->SetTextHint();
  Default_Hint();
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Level();
  if (Player_Control::Instance) Player_Control::Instance->Reload_Player();
  // Must come after Default_Hint, which clears isHint and hides the panel.
  isHint = true;
  if (front && front->indexLevel != 1 && panel_Hint) panel_Hint->SetActive(true);
}

void Manager_Canvas::Default_Hint() {
  index_Hint = 0;
  isHint = false;
  if (panel_Hint) panel_Hint->SetActive(false);
  // The strip goes back first, because Creat_Hint ends by setting opacities that depend on its
  // position.
  if (trans_Hint) trans_Hint->localPosition = {kStripStart, 0, 0};
  // Levels count from 1 and the designed paths from 0, so level 7 reads entry 6.
  Creat_Hint(ManagerCanvas::Instance ? ManagerCanvas::Instance->indexLevel - 1 : 0);
}

void Manager_Canvas::Creat_Hint(int32_t index_Level) {
  isHint = false;
  index_Hint = 0;
  for (Object* a : List_Hint) world().Destroy(*a);
  List_Hint.clear();
  if (!d_Map_Hint || !trans_Hint || !obj_Arrow || index_Level < 0 ||
      index_Level >= static_cast<int32_t>(d_Map_Hint->list_Design_Hint.size()))
    return;
  const auto& path = d_Map_Hint->list_Design_Hint[index_Level].list;
  // Each arrow joins two neighbouring cells, so five cells give four arrows. Comparing k + 1 also
  // keeps an empty path from wrapping the unsigned size below zero.
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    obj = &world().Instantiate(obj_Arrow, trans_Hint);
    // Arrows sit in a row 120 units apart, first leftmost; destroyed ones still count as
    // children until the end of the frame, so place by path index.
    obj->localPosition = {kArrowSpacing * static_cast<float>(k), 0, 0};
    List_Hint.push_back(obj);
    int32_t d = check_Dir(path[k].i, path[k].j, path[k + 1].i, path[k + 1].j);
    static const float kAngle[5] = {0, 90, -90, 180, 0};
    obj->Rotate(kAngle[d]);
    if (auto* info = obj->Get<Info_Arrow>()) info->dir = d;
  }
  for (Object* a : List_Hint) SetArrowAnimation(*a, false);
  Set_Anpha_Hint();
}

// Expects two cells that share i or j: (5, 3) to (5, 9) gives 4, (5, 9) to (12, 9) gives 2. The
// result also stays in the field dir.
int32_t Manager_Canvas::check_Dir(int32_t iC, int32_t jC, int32_t iN, int32_t jN) {
  if (iC == iN)
    dir = jN > jC ? 4 : 3;
  else
    dir = iN > iC ? 2 : 1;
  return dir;
}

void Manager_Canvas::SetArrowAnimation(Object& arrow, bool on) {
  if (auto* anim = arrow.Get<Animator>()) {
    anim->SetEnabled(on);
    // Keeps a stopped arrow from holding a size it had partway through its animation.
    if (!on) arrow.localScale = {1, 1};
  }
}

void Manager_Canvas::Set_Anpha_Hint() {
  // After the last arrow's move the index equals the list's size, so no arrow is left to light.
  if (index_Hint >= static_cast<int32_t>(List_Hint.size())) return;
  ShowArrows();
  if (index_Hint >= 1) SetArrowAnimation(*List_Hint[index_Hint - 1], false);
  SetArrowAnimation(*List_Hint[index_Hint], true);
}

// Call it while the strip rests: the target is measured from the present position, so a call
// partway through a move would end between two slots.
void Manager_Canvas::Set_Move_Lerp_Hint() {
  if (index_Hint < static_cast<int32_t>(List_Hint.size())) SetArrowAnimation(*List_Hint[index_Hint], false);
  if (trans_Hint) target_Move_Hint = {trans_Hint->localPosition.x - kArrowSpacing, trans_Hint->localPosition.y};
  Move_Lerp_Hint = true;
}

void Manager_Canvas::Update() {
  if (!Move_Lerp_Hint || !trans_Hint) return;
  Vec3 target{target_Move_Hint.x, target_Move_Hint.y, 0};
  Vec3 p = trans_Hint->localPosition;
  // At 900 units per second and 60 frames per second this is 15 units a frame, so one arrow takes
  // 8 frames.
  trans_Hint->localPosition = MoveTowards({p.x, p.y, 0}, target, speed_Move_Lerp_Hint * world().time.deltaTime);
  ShowArrows();
  if (std::abs(trans_Hint->localPosition.x - target.x) < 0.01f) {
    // Standing exactly on the target keeps small remainders from adding up over a long path.
    trans_Hint->localPosition = target;
    index_Hint += 1;
    Set_Anpha_Hint();
    Move_Lerp_Hint = false;
  }
}

}  // namespace sp
