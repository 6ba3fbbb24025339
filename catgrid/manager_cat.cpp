// The cat grid mode of the level controller: the 9 x 7 grid of cells, the path the player drags
// for the cat, the cat's walk, and the level builder that connects the mode.
#include <algorithm>
#include <string>

#include "board/manager_map.h"
#include "board/swipe_rules.h"
#include "catgrid/catgrid_rules.h"
#include "levels/design_components.h"
#include "levels/level_rules.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

namespace sp {

namespace {

// Button parts, by child position (see the builder in scenes/catgrid_scene.cpp).
constexpr int kConnectors = 4;  // 0 left, 1 right, 2 up, 3 down
constexpr int kDecoration = 4;
constexpr int kHintGroup = 5;  // hint connectors 0..3 as above, 4 the hint dot

Cell CellOf(const Object& o) {
  return CatPositionToCell(o.localPosition.x, o.localPosition.y);
}

void Show(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

void HideChildren(Object* o) {
  if (!o) return;
  for (int k = 0; k < o->ChildCount(); ++k) o->Child(k)->SetActive(false);
}

// A button as it waits in the holder: every piece hidden.
void ClearButton(Object& button) {
  for (int k = 0; k <= kDecoration; ++k) Show(button.Child(k), false);
  HideChildren(button.Child(kDecoration));
  HideChildren(button.Child(kHintGroup));
}

void MoveUnder(Object& o, Object& parent) {
  if (!o.Parent() || o.Parent() == &parent) return;
  parent.AddChild(o.Detach());
}

}  // namespace

void Manager::ConvertPositionToArray(float x, float y, Object& obj) {
  Cell c = CatPositionToCell(x, y);
  info.iIndex = c.i;
  info.jIndex = c.j;
  if (!OnCatGrid(c)) return;  // the loader keeps cells on the grid; nothing to register otherwise
  InputMath[c.i][c.j] = 1;
  InputObjMath[c.i][c.j] = &obj;
}

bool Manager::OnLevelCat(const Object& cell) const {
  Cell c = CellOf(cell);
  return OnCatGrid(c) && InputObjMath[c.i][c.j] == &cell;
}

int32_t Manager::CheckElement4Beside(float x, float y, Object& obj) {
  Cell c = CatPositionToCell(x, y);
  info.iIndex = c.i;
  info.jIndex = c.j;
  return OnLevelCat(obj) ? SideBeside(c, CellOf(obj)) : kNotBeside;
}

int32_t Manager::CheckElement4BesideBack(Object& obj1, Object& obj2) {
  return SideToward(CellOf(obj1), CellOf(obj2));
}

void Manager::SetRotateCat(int32_t type) {
  static constexpr float kDegrees[4] = {-90, 90, 180, 0};
  if (!transCat || type < 0 || type > 3) return;
  transCat->localRotation = kDegrees[type];
}

void Manager::SetDisChildBtn(Object& obj) {
  for (int k = 0; k < kConnectors; ++k) Show(obj.Child(k), false);
}

void Manager::SetIdleCat() {
  timerIdleCat = 0;
  isIdleCat = true;
}

namespace {

// The Animator of the cat's look in use, when that look is shown.
Animator* ShownLook(Object* cat, int32_t index) {
  Object* look = cat && index >= 0 && index <= 2 ? cat->Child(index) : nullptr;
  return look && look->ActiveSelf() ? look->Get<Animator>() : nullptr;
}

}  // namespace

void Manager::SetAddList(Object& obj) {
  if (isWin || BtnGrid.empty() || !obj.Parent()) return;
  // The path is drawn only while the play screen is on top.
  if (const PlayScreen* front = ScreenOverBoard(); front && !front->PlayOnTop()) return;
  Object* lastCell = BtnGrid.back()->Parent();
  if (!lastCell) return;
  std::vector<Cell> path;
  for (Object* button : BtnGrid)
    path.push_back(button->Parent() ? CellOf(*button->Parent()) : Cell{-1, -1});
  const PathStep step =
      StepPath(path, CellOf(*obj.Parent()), OnLevelCat(*obj.Parent()), TransBtnArray.size());
  indexDir =
      CheckElement4Beside(lastCell->localPosition.x, lastCell->localPosition.y, *obj.Parent());
  if (step.move == PathMove::kNone) return;
  SetRotateCat(step.turn);
  switch (step.move) {
    case PathMove::kExtend:
      // A new cell: its connector back to the previous cell.
      Show(obj.Child(Opposite(step.side)), true);
      BtnGrid.push_back(&obj);
      if (step.won) {
        if (ScreenOverBoard()) ScreenOverBoard()->WinPanel();
        SetWin(true);
      }
      break;
    case PathMove::kStepBack:
    case PathMove::kCut:
      indexInList = static_cast<int32_t>(step.at);
      for (size_t n = step.length; n < BtnGrid.size(); ++n) SetDisChildBtn(*BtnGrid[n]);
      BtnGrid.resize(step.length);
      break;
    case PathMove::kNone:
      break;
  }
  // Walking or stepping back sets the cat going; a cut leaves its walk as it is.
  if (step.move != PathMove::kCut) {
    if (Animator* a = ShownLook(transCat, indexTypeCat)) a->SetInteger("Index", 1);
    isIdleCat = false;
  }
  if (target) target->SetWorldPosition(BtnGrid.back()->WorldPosition());
}

bool Manager::UndoCat() {
  const PlayScreen* front = ScreenOverBoard();
  const size_t moves = BtnGrid.empty() ? 0 : BtnGrid.size() - 1;
  if (!CanUndo(moves, false, isWin, !front || front->PlayOnTop())) return false;
  SetAddList(*BtnGrid[BtnGrid.size() - 2]);
  return BtnGrid.size() == moves;
}

void Manager::MoveCat() {
  if (!transCat || !target) return;
  const float dt = world().time.deltaTime;
  Vec3 from = transCat->localPosition, to = target->localPosition;
  to.z = from.z;
  xDistance = (to.xy() - from.xy()).Length();
  if (xDistance > 0.02f) {
    transCat->localPosition = MoveTowards(from, to, speed * dt);
    if (!isIdleCat) return;
  } else if (!isIdleCat) {
    timerIdleCat = 0;
    isIdleCat = true;
  }
  timerIdleCat += dt;
  if (timerIdleCat > timerDelayIdleCat) {
    timerIdleCat = 0;
    isIdleCat = false;
    if (Animator* a = ShownLook(transCat, indexTypeCat)) a->SetInteger("Index", 0);
  }
}

void Manager::ChangerObjBtnConvertBegine() {
  if (!transBtnGrid) return;
  // Copied: moving a path button out of its cell must not change the list being walked.
  const std::vector<Object*> buttons = designHint ? BtnGrid : ListObjHint;
  for (Object* button : buttons) {
    ClearButton(*button);
    MoveUnder(*button, *transBtnGrid);
    ListBtnGridBegine.push_back(button);
  }
}

void Manager::GetListBtn() {
  if (!transBtnGrid) return;
  for (int k = 0; k < transBtnGrid->ChildCount(); ++k)
    ListBtnGridBegine.push_back(transBtnGrid->Child(k));
}

// ---- The level road of the mode -----------------------------------------------------------

namespace {
LevelChoice CatInPlay() {
  return PlaySession::Instance ? PlaySession::Instance->level.id : LevelChoice{};
}
}  // namespace

std::string Manager::NameCat() const {
  return "cat-grid pack " + std::to_string(CatInPlay().pack) + " level " +
         std::to_string(CatInPlay().number);
}

const CatLevel* Manager::LevelDataCat() const {
  const int32_t n = CatListLevel(CatInPlay().pack, CatInPlay().number);
  if (!catPack || n < 1 || static_cast<size_t>(n) > catPack->levels.size()) return nullptr;
  return &catPack->levels[static_cast<size_t>(n - 1)];
}

bool Manager::CanPlayCat(int32_t pack, int32_t level) {
  static const std::vector<std::string> kNoFaults;
  const size_t count = catPack ? catPack->levels.size() : 0;
  std::optional<std::string> why =
      WhyUnplayable(CatListLevel(pack, level), count, catPack ? catPack->levelFaults : kNoFaults,
                    "the cat-grid levels hold " + std::to_string(count) + " levels, " +
                        std::to_string(kCatPackLevels) + " per pack");
  if (!why && (!catLevelParent || !level_Cat || !obj_Cell || !transBtnGrid))
    why = "the scene has no cat grid";
  if (why)
    engine().log.Warning("cat-grid pack " + std::to_string(pack) + " level " +
                         std::to_string(level) + " cannot be played: " + *why);
  return !why;
}

void Manager::LoadLevelCat(int32_t pack, int32_t level) {
  if (!CanPlayCat(pack, level)) return;
  // The slide board is put away: its level hidden, the pet hidden and still.
  SetDisLevel();
  if (Manager_Map::Instance) Manager_Map::Instance->Default_Player();
  if (HintStrip()) HintStrip()->SetPanelShown(false);
  if (ScreenOverBoard()) Show(ScreenOverBoard()->Tutorial(), false);
  Show(catGuideHand, false);
  // A reveal still running for the previous level must not light this one.
  StopAllRoutines();
  if (PlaySession::Instance) PlaySession::Instance->Begin({&kCatGridMode, pack, level}, nullptr);
  indexHint = 0;
  SuggestHint.clear();
  // Each pack has its own cat: the three looks in turn.
  indexTypeCat = (pack - 1) % 3;
  Show(objCatGrid, true);
  ResetLevelCat();
  if (currentCat_) {
    ReadSuggestHint(*currentCat_);
    SetObjHint();
  }
  if (ScreenOverBoard()) ScreenOverBoard()->SetTextGamePlay(level);
  // The guide hand meets the player on each pack's first level; showing it reveals the path.
  if (level == 1) Show(catGuideHand, true);
}

void Manager::HandBackButtonsCat() {
  if (!transBtnGrid) return;
  for (Object* cell : TransBtnArray) {
    Object* button = cell->Child(0);
    if (!button) continue;  // already handed back by a hint purchase
    ClearButton(*button);
    MoveUnder(*button, *transBtnGrid);
  }
}

void Manager::ResetLevelCat() {
  const CatLevel* data = LevelDataCat();
  if (!data) return;
  SetWin(false);
  HandBackButtonsCat();
  if (currentCat_) {
    world().Destroy(*currentCat_);
    currentCat_ = nullptr;
  }
  ChooseLoadLevelCat(*data);
  SetObjHint();
}

void Manager::ChooseLoadLevelCat(const CatLevel& data) {
  InputMath = {};
  InputObjMath = {};
  TransBtnArray.clear();
  BtnGrid.clear();
  ListObjHint.clear();
  Object& level = world().Instantiate(level_Cat, catLevelParent);
  if (auto* h = level.Get<Hint>()) h->hint = data.hint;
  for (size_t k = 0; k < data.cells.size(); ++k) {
    Object& cell = world().Instantiate(obj_Cell, &level);
    cell.name = "Cell" + std::to_string(k);
    cell.localPosition = {data.cells[k].x, data.cells[k].y, 0};
    ConvertPositionToArray(data.cells[k].x, data.cells[k].y, cell);
    TransBtnArray.push_back(&cell);
  }
  // Every cell takes the next button of the holder; the list keeps those still in the holder.
  ListBtnGridBegine.clear();
  GetListBtn();
  size_t given = std::min(TransBtnArray.size(), ListBtnGridBegine.size());
  if (given < TransBtnArray.size())
    engine().log.Warning(NameCat() + ": the holder has " + std::to_string(given) + " buttons for " +
                         std::to_string(TransBtnArray.size()) + " cells");
  for (size_t k = 0; k < given; ++k) {
    Object& button = *ListBtnGridBegine[k];
    Object& cell = *TransBtnArray[k];
    ClearButton(button);
    MoveUnder(button, cell);
    button.localPosition = {0, 0, 0};
    button.name = "BtnGrid" + std::to_string(k);
    if (Object* dot = button.Child(kHintGroup) ? button.Child(kHintGroup)->Child(4) : nullptr)
      dot->name = "HintDot" + std::to_string(k);
    // One of the two decoration pieces, alternating like a chequerboard.
    Cell c = CellOf(cell);
    Show(button.Child(kDecoration), true);
    if (Object* group = button.Child(kDecoration)) Show(group->Child((c.i + c.j) % 2), true);
  }
  ListBtnGridBegine.erase(ListBtnGridBegine.begin(),
                          ListBtnGridBegine.begin() + static_cast<long>(given));
  level.SetActive(true);
  currentCat_ = &level;

  // The path starts on cell 0 before any pointer event, with the cat standing on it.
  if (!TransBtnArray.empty() && TransBtnArray[0]->Child(0)) {
    Object& start = *TransBtnArray[0]->Child(0);
    BtnGrid.push_back(&start);
    if (target) target->SetWorldPosition(start.WorldPosition());
    if (transCat) {
      transCat->SetWorldPosition(start.WorldPosition());
      for (int k = 0; k < 3; ++k) Show(transCat->Child(k), k == indexTypeCat);
    }
  }
  SetRotateCat(3);
  if (Animator* a = ShownLook(transCat, indexTypeCat)) a->SetInteger("Index", 0);
  xDistance = 0;
  isIdleCat = false;
  timerIdleCat = 0;
}

void Manager::SetDisLevelCat() {
  StopAllRoutines();
  Show(catGuideHand, false);
  Show(objCatGrid, false);
}

}  // namespace sp
