/*
 * Turns pointer and arrow-key input into steps of the cat's path, each handed to the Manager as a
 * cell button's object. Pointer entries and presses meet in BtnGrid::Enter, which drops them while
 * controls are locked or another control lies under the pointer. CatKeys instead works out the
 * cell beside the path's end and passes that cell's button.
 */
#include "catgrid/btn_grid.h"

#include "catgrid/catgrid_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/ui/ui_system.h"

namespace sp {

namespace {

bool UnderCanvas(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (p->Get<Canvas>()) return true;
  return false;
}

}  // namespace

bool OverOtherControl(const World& world, Vec2 p) {
  bool over = false;
  world.ForEach([&](Object& o) {
    // The visit cannot stop early, so once a control is found the remaining objects return at
    // once.
    if (over || o.rectSize.x <= 0 || o.rectSize.y <= 0 || !o.ActiveInHierarchy()) return;
    auto* s = o.Get<Sprite>();
    if (!s || !s->raycastTarget || !s->Enabled() || o.Get<BtnGrid>() || o.tag == "PanelGamePlay")
      return;
    if (UnderCanvas(o) && RectOnScreen(world, o).Contains(p)) over = true;
  });
  return over;
}

void BtnGrid::OnPointerEnter() {
  if (engine().input.pointerHeld) Enter();
}

void BtnGrid::Update() {
  // A press on the button the pointer already rests on enters it too (a mouse moved there first).
  const InputSnapshot& in = engine().input;
  // Enter stamps the frame, so a press that already entered through OnPointerEnter is not handed
  // on twice in one frame.
  if (in.pointerDown && enteredFrame_ != world().time.frameCount) {
    auto* ui = engine().Service<UiSystem>();
    if (ui && ui->Hovered() == &object()) Enter();
  }
}

void BtnGrid::Enter() {
  enteredFrame_ = world().time.frameCount;
  if (ScreenOverBoard() && ScreenOverBoard()->ControlsLocked()) return;
  if (OverOtherControl(world(), PointerToScreen(engine().input.pointer))) return;
  if (Manager::Instance) Manager::Instance->SetAddList(object());
}

void CatWalk::Update() {
  if (Manager::Instance) Manager::Instance->MoveCat();
}

void CatKeys::Update() {
  Manager* level = Manager::Instance;
  if (!level || level->isWin || level->BtnGrid.empty()) return;
  const PlayScreen* front = ScreenOverBoard();
  if (front && !front->PlayOnTop()) return;
  // Claimed before the lock check, so the arrows leave the menu focus alone even while the
  // controls are locked.
  if (auto* ui = engine().Service<UiSystem>()) ui->ClaimArrowKeys();
  if (front && front->ControlsLocked()) return;
  for (Key k : engine().input.keysDown) {
    const CellSide side = k == Key::Left    ? kSideLeft
                          : k == Key::Right ? kSideRight
                          : k == Key::Up    ? kSideUp
                          : k == Key::Down  ? kSideDown
                                            : kNotBeside;
    // Read again for each key, since the previous key may have moved the path's end.
    const Object* end = level->BtnGrid.back()->Parent();
    if (side == kNotBeside || !end) continue;
    const Cell to = CellOnSide(CatPositionToCell(end->localPosition.x, end->localPosition.y), side);
    // Keeps the indices into InputObjMath on the grid when the end lies at its edge.
    if (!OnCatGrid(to)) continue;
    Object* cell = level->InputObjMath[to.i][to.j];
    if (cell && cell->Child(0)) level->SetAddList(*cell->Child(0));
    // SetAddList may win the level or empty the path, and back() on an empty list would be
    // undefined for the next key.
    if (level->isWin || level->BtnGrid.empty()) return;
  }
}

void PackLevelPanel::OnEnable() {
  if (ScreenOverBoard()) ScreenOverBoard()->SetUnLockLevelCat(TypeN);
}

}  // namespace sp
