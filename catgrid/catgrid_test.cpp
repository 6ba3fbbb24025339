// The cat grid mode through its real components: the play screen's cat grid as the game builds
// it, the level controller and the front end over an in-memory store, driven by pointer input
// through the UI system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "catgrid/btn_grid.h"
#include "frontend/manager_canvas.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/anim/animator.h"
#include "platform/store/memory_store.h"
#include "platform/ui/ui_system.h"
#include "scenes/catgrid_scene.h"
#include "scenes/scene_kit.h"

namespace sp {
namespace {

constexpr float kDt = 1.0f / 60;
using Cells = std::vector<Cell>;  // row, column; cell k of the level stands in cells[k]

InputSnapshot Pointer(bool down, bool held, bool up) {
  InputSnapshot in;
  in.pointerDown = down;
  in.pointerHeld = held;
  in.pointerUp = up;
  return in;
}

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

CatLevel Level(const Cells& cells, std::string hint = "") {
  CatLevel l;
  for (Cell c : cells) l.cells.push_back({-3.0f + float(c.j), 4.5f - float(c.i)});
  l.hint = std::move(hint);
  return l;
}

// A snake through a 3 x 4 box, cells numbered row by row: 12 cells, 11 steps.
const Cells kBox = {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2},
                    {4, 3}, {4, 4}, {5, 1}, {5, 2}, {5, 3}, {5, 4}};
const char* const kBoxPath = "0-1-2-3-7-6-5-4-8-9-10-11-";
const std::vector<int> kBoxOrder = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11};

class CatGrid : public testing::Test {
 protected:
  void SetUp() override {
    engine.store = &store;
    engine.AddSystem(&ui);
    engine.AddSystem(&animation);
    engine.Provide(&ui);
  }

  // Builds the scene with `levels` as pack 1, levels 1, 2, ... and runs its first frame.
  void Build(std::vector<CatLevel> levels, bool backing = false) {
    pack.levels = std::move(levels);
    pack.levelFaults.assign(pack.levels.size(), "");
    auto board = std::make_unique<Object>("Board");
    manager = &board->Add<Manager>();
    session = &board->Add<PlaySession>();
    auto canvas = std::make_unique<Object>("Canvas");
    canvas->Add<Canvas>();
    front = &canvas->Add<ManagerCanvas>();
    session->screen = front;
    Object& gamePlay = canvas->AddChild("objGamePlay");
    front->objGamePlay = &gamePlay;
    // A control under the board, as the play screen's own surfaces would be.
    if (backing) {
      Object& b = kit::Node(gamePlay, "Backing", {0, 0}, {720, 1280});
      kit::Picture(b, shapes::Rect({720, 1280}, {0, 0, 0, 0})).raycastTarget = true;
      this->backing = &b;
    }
    Object& shop = canvas->AddChild("objShopPanel");
    shop.SetActive(false);
    front->objShopPanel = &shop;
    BuildCatGrid(gamePlay, *manager, pack);
    engine.world.AddRoot(std::move(board));
    engine.world.AddRoot(std::move(canvas));
    Frame();
  }
  // Starts level n of pack 1 as a pack button would, past the fade.
  void Start(int n) {
    session->chosen = {&kCatGridMode, 1, n};
    front->LoadLevelControl();
    Frame();
  }

  void Frame(InputSnapshot in = {}) {
    in.pointer = pointer;
    engine.Frame(kDt, in);
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) Frame();
  }
  Object& Button(int cell) { return *manager->TransBtnArray.at(size_t(cell))->Child(0); }
  Vec2 At(int cell) {
    Vec2 c = RectOnScreen(engine.world, Button(cell)).Centre();
    return {c.x, 1280 - c.y};
  }
  // Presses on the first cell, moves over the others one frame each, releases.
  void Drag(std::vector<int> cells) {
    pointer = At(cells[0]);
    Frame(Pointer(true, true, false));
    for (size_t k = 1; k < cells.size(); ++k) {
      pointer = At(cells[k]);
      Frame(Pointer(false, true, false));
    }
    Frame(Pointer(false, false, true));
  }
  std::vector<int> Path() {
    std::vector<int> out;
    for (Object* b : manager->BtnGrid) out.push_back(b->Parent()->SiblingIndex());
    return out;
  }
  std::vector<int> ShownConnectors(int cell) {
    std::vector<int> out;
    for (int k = 0; k < 4; ++k)
      if (Button(cell).Child(k)->ActiveSelf()) out.push_back(k);
    return out;
  }
  bool DotLit(int cell) { return Button(cell).Child(5)->Child(4)->ActiveSelf(); }
  int LitDots() {
    int n = 0;
    for (size_t k = 0; k < manager->TransBtnArray.size(); ++k) n += DotLit(int(k));
    return n;
  }
  float CatRotation() { return manager->transCat->localRotation; }
  Animator& Look() { return *manager->transCat->Child(manager->indexTypeCat)->Get<Animator>(); }

  MemoryStore store;
  UiSystem ui;
  AnimationSystem animation;
  Engine engine;
  LogCapture log{engine.log};
  CatPack pack;
  Manager* manager = nullptr;
  PlaySession* session = nullptr;
  ManagerCanvas* front = nullptr;
  Object* backing = nullptr;
  Vec2 pointer{0, 0};
};

// A row of cells [4, 2] .. [4, 5] with the start at [4, 3], and an L up from [4, 4].
const Cells kCross = {{4, 3}, {4, 2}, {4, 4}, {4, 5}, {3, 4}, {3, 3}};

TEST_F(CatGrid, TheBuilderSeedsThePathAndGivesEveryCellAButton) {
  Build({Level({{0, 0}}), Level(kCross, "0-1-")});
  Start(2);
  EXPECT_EQ(Path(), std::vector<int>{0});
  ASSERT_EQ(manager->TransBtnArray.size(), kCross.size());
  for (size_t k = 0; k < kCross.size(); ++k) {
    Object* cell = manager->TransBtnArray[k];
    EXPECT_EQ(manager->InputObjMath[kCross[k].i][kCross[k].j], cell);
    EXPECT_EQ(manager->InputMath[kCross[k].i][kCross[k].j], 1);
    EXPECT_NE(cell->Child(0)->Get<BtnGrid>(), nullptr);
  }
  EXPECT_EQ(manager->transBtnGrid->ChildCount(), kCatRows * kCatCols - int(kCross.size()));
  EXPECT_EQ(manager->ListBtnGridBegine.size(), size_t(manager->transBtnGrid->ChildCount()));
  ExpectNear(manager->transCat->WorldPosition(), Button(0).WorldPosition());
  EXPECT_EQ(CatRotation(), 0);  // facing down
}

TEST_F(CatGrid, RelationsOfCells) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Object& start = *manager->TransBtnArray[0];  // [4, 3]
  struct Case {
    int cell, beside, back;
  } cases[] = {
      {1, 0, 0},   // [4, 2] lies left of the start
      {2, 1, 1},   // [4, 4] right
      {3, -1, 1},  // [4, 5]: two columns away, no neighbour; to the right all the same
      {4, -1, 1},  // [3, 4]: diagonal
      {5, 2, 2},   // [3, 3] up
  };
  for (const Case& c : cases) {
    Object& cell = *manager->TransBtnArray[size_t(c.cell)];
    EXPECT_EQ(manager->CheckElement4Beside(start.localPosition.x, start.localPosition.y, cell),
              c.beside)
        << c.cell;
    EXPECT_EQ(manager->CheckElement4BesideBack(cell, start), c.back) << c.cell;
  }
  EXPECT_EQ(manager->CheckElement4BesideBack(start, *manager->TransBtnArray[5]), 3);  // below
  EXPECT_EQ(manager->CheckElement4BesideBack(start, start), -1);
}

TEST_F(CatGrid, ReadHintWritesTheDrawnPathAsPathText) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Drag({0, 2, 4});
  log.lines.clear();
  manager->ReadHint();
  EXPECT_EQ(manager->hint, "0-2-4-");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"0-2-4-"});
}

TEST_F(CatGrid, ACellTwoColumnsAwayDoesNothing) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Drag({0, 3});
  EXPECT_EQ(Path(), std::vector<int>{0});
  EXPECT_TRUE(ShownConnectors(3).empty());
}

TEST_F(CatGrid, ThePathTurnsTheCatAndShowsConnectorsBack) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Drag({0, 2});                   // [4, 3] -> [4, 4]
  EXPECT_EQ(CatRotation(), 90);   // right
  Drag({2, 4});                   // -> [3, 4]
  EXPECT_EQ(CatRotation(), 180);  // up
  EXPECT_EQ(Path(), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(ShownConnectors(2), std::vector<int>{0});
  EXPECT_EQ(ShownConnectors(4), std::vector<int>{3});
  EXPECT_TRUE(ShownConnectors(0).empty());
  EXPECT_EQ(Look().GetInteger("Index"), 1);
  ExpectNear(manager->target->WorldPosition(), Button(4).WorldPosition());

  // Dragging back onto [4, 4] takes [3, 4] off and faces the step [4, 3] -> [4, 4] again.
  Drag({4, 2});
  EXPECT_EQ(Path(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(ShownConnectors(4).empty());
  EXPECT_EQ(CatRotation(), 90);
  ExpectNear(manager->target->WorldPosition(), Button(2).WorldPosition());
  // Back onto the start with only it left: the cat faces the cell just left.
  Drag({2, 0});
  EXPECT_EQ(Path(), std::vector<int>{0});
  EXPECT_EQ(CatRotation(), 90);
}

TEST_F(CatGrid, EnteringTheStartFromALongPathLeavesOnlyTheStart) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Drag({0, 2, 4, 5});  // round the square [4, 3] [4, 4] [3, 4] [3, 3]
  ASSERT_EQ(Path(), (std::vector<int>{0, 2, 4, 5}));
  Drag({5, 0});
  EXPECT_EQ(Path(), std::vector<int>{0});
  EXPECT_EQ(CatRotation(), 0);  // down
  for (int c : {2, 4, 5}) EXPECT_TRUE(ShownConnectors(c).empty()) << c;
  ExpectNear(manager->target->WorldPosition(), Button(0).WorldPosition());
}

TEST_F(CatGrid, BackOntoAnEarlierCellCutsThePathThere) {
  // A 2 x 3 block: start [4, 3]; the path runs [4, 4] [4, 5] [3, 5] [3, 4], which neighbours [4,
  // 4].
  Build({Level({{0, 0}}), Level({{4, 3}, {4, 4}, {4, 5}, {3, 5}, {3, 4}, {3, 3}})});
  Start(2);
  Drag({0, 1, 2, 3, 4});
  Drag({4, 1});
  EXPECT_EQ(Path(), (std::vector<int>{0, 1}));
  EXPECT_EQ(CatRotation(), 90);  // the step into [4, 4] went right
  ExpectNear(manager->target->WorldPosition(), Button(1).WorldPosition());
}

// Undo takes back the last cell drawn, one at a time down to the start cell; not after the win.
TEST_F(CatGrid, UndoTakesBackTheLastCellToTheStart) {
  Build({Level({{0, 0}}), Level({{4, 3}, {4, 4}, {4, 5}, {3, 5}, {3, 4}, {3, 3}})});
  Start(2);
  EXPECT_FALSE(manager->UndoCat());  // only the start cell
  Drag({0, 1, 2, 3});
  ASSERT_TRUE(manager->UndoCat());
  EXPECT_EQ(Path(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(ShownConnectors(3).empty());
  ExpectNear(manager->target->WorldPosition(), Button(2).WorldPosition());
  ASSERT_TRUE(manager->UndoCat());
  ASSERT_TRUE(manager->UndoCat());
  EXPECT_EQ(Path(), (std::vector<int>{0}));
  EXPECT_FALSE(manager->UndoCat());
  Drag({0, 1, 2, 3, 4, 5});
  ASSERT_TRUE(manager->isWin);
  EXPECT_FALSE(manager->UndoCat());
  EXPECT_EQ(Path().size(), 6u);
}

TEST_F(CatGrid, ThePathThroughEveryCellWinsOnceAndLaterEventsAreIgnored) {
  Build({Level({{0, 0}}), Level({{4, 2}, {4, 3}, {4, 4}})});
  store.Write("LevelN8", 7);
  store.Write("GiftN8", 6);
  store.Write("TopStar", 7);
  Start(2);
  Drag({0, 1, 2});
  EXPECT_TRUE(manager->isWin);
  EXPECT_EQ(front->count_Level_Win, 1);
  EXPECT_TRUE(front->lockControl);
  EXPECT_EQ(store.Read("LevelN1"), 2);
  EXPECT_EQ(store.Read("LevelN8"), 7);
  EXPECT_EQ(store.Read("GiftN8"), 6);
  EXPECT_EQ(store.Read("TopStar"), 7);
  front->lockControl = false;  // the rule of the win alone
  Drag({2, 1, 0});
  EXPECT_EQ(Path(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(front->count_Level_Win, 1);
}

TEST_F(CatGrid, PointerEventsOverOtherControlsOrWhileLockedAreIgnored) {
  Build({Level({{0, 0}}), Level(kCross)}, /*backing=*/true);
  Start(2);
  Drag({0, 2});
  EXPECT_EQ(Path(), std::vector<int>{0});  // over an untagged control
  backing->tag = "PanelGamePlay";
  Drag({0, 2});
  EXPECT_EQ(Path(), (std::vector<int>{0, 2}));
  front->lockControl = true;
  Drag({2, 4});
  EXPECT_EQ(Path(), (std::vector<int>{0, 2}));
  front->lockControl = false;
  // A pointer moving over the cells with no press draws nothing; a press where it rests does.
  pointer = At(4);
  Frame();
  EXPECT_EQ(Path(), (std::vector<int>{0, 2}));
  pointer = At(2);
  Frame();
  pointer = At(4);
  Frame();
  Frame(Pointer(true, true, false));
  EXPECT_EQ(Path(), (std::vector<int>{0, 2, 4}));
}

TEST_F(CatGrid, EachPurchaseRevealsFiveMoreStepsOfTheDesignedPath) {
  Build({Level({{0, 0}}), Level(kBox, kBoxPath)});
  store.Write("Hint", 150);
  Start(2);
  Drag({0, 1});
  struct Purchase {
    int lit, coins;
  } purchases[] = {{6, 100}, {11, 50}, {12, 0}};  // steps 0-4, 0-9, 0-10 (the whole path)
  for (const Purchase& p : purchases) {
    manager->GetObjHint();
    EXPECT_EQ(Path(), std::vector<int>{0});  // the level was reset
    Frames(20);
    EXPECT_EQ(LitDots(), p.lit);
    for (int k = 0; k < 12; ++k)
      EXPECT_EQ(DotLit(kBoxOrder[size_t(k)]), k < p.lit) << "path cell " << k;
    EXPECT_EQ(store.Read("Hint"), p.coins);
  }
  // The first step's pair of connectors: cell 0 toward cell 1 (right), cell 1 back (left).
  EXPECT_TRUE(Button(0).Child(5)->Child(1)->ActiveSelf());
  EXPECT_TRUE(Button(1).Child(5)->Child(0)->ActiveSelf());
  // Every button is still in a cell or in the holder.
  EXPECT_EQ(manager->transBtnGrid->ChildCount() + int(kBox.size()), kCatRows * kCatCols);
}

TEST_F(CatGrid, TheGuideHandRevealsTheWholePathWithoutPayment) {
  Build({Level(kBox, kBoxPath)});
  store.Write("Hint", 150);
  Start(1);
  EXPECT_TRUE(manager->catGuideHand->ActiveInHierarchy());
  Frames(20);
  EXPECT_EQ(manager->indexHint, 11);
  EXPECT_EQ(LitDots(), 12);
  EXPECT_EQ(store.Read("Hint"), 150);
  Drag({0, 1});  // the player takes over
  Frame();
  EXPECT_FALSE(manager->catGuideHand->ActiveInHierarchy());
}

TEST_F(CatGrid, TheRevealStandsStillWhileTheShopIsOpen) {
  Build({Level(kBox, kBoxPath)});
  Start(1);  // the guide hand's reveal has lit its first step
  ASSERT_EQ(LitDots(), 2);
  front->EnbShop();
  Frames(30);
  EXPECT_EQ(LitDots(), 2);
  front->DisShop();
  Frames(30);
  EXPECT_EQ(LitDots(), 12);
}

TEST_F(CatGrid, TooFewCoinsOpenTheShopAndResetNothing) {
  Build({Level({{0, 0}}), Level(kBox, kBoxPath)});
  store.Write("Hint", 49);
  Start(2);
  Drag({0, 1});
  manager->GetObjHint();
  Frames(5);
  EXPECT_TRUE(front->objShopPanel->ActiveSelf());
  EXPECT_EQ(engine.world.time.timeScale, 0);
  EXPECT_EQ(store.Read("Hint"), 49);
  EXPECT_EQ(Path(), (std::vector<int>{0, 1}));
  EXPECT_EQ(LitDots(), 0);
}

TEST_F(CatGrid, PathTexts) {
  Build({Level({{0, 0}}), Level(kBox)});
  Start(2);
  struct Case {
    const char* text;
    std::vector<int32_t> cells;
    bool warns;
  } cases[] = {
      {"3-10-11-", {3, 10, 11}, false},
      {"3-10-11", {3, 10}, false},  // digits after the last "-" are not a cell
      {"", {}, false},
      {"3-x-", {}, true},
      {"3--4-", {}, true},
      {"3-12-", {}, true},  // the level has cells 0 to 11
  };
  for (const Case& c : cases) {
    log.lines.clear();
    manager->CurrentLevelCat()->Get<Hint>()->hint = c.text;
    manager->ReadSuggestHint(*manager->CurrentLevelCat());
    EXPECT_EQ(manager->SuggestHint, c.cells) << c.text;
    EXPECT_EQ(log.lines.size(), c.warns ? 1u : 0u) << c.text;
  }
  EXPECT_EQ(
      log.Texts(),
      std::vector<std::string>{
          "cat-grid pack 1 level 2: path text \"3-12-\": 12 is not a cell of the level (it has "
          "12); the level has no hint"});
}

TEST_F(CatGrid, ALevelWhosePathTextDoesNotParseSellsNoHint) {
  Build({Level({{0, 0}}), Level(kBox, "0-1-2-three-")});
  store.Write("Hint", 150);
  Start(2);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{
                             "cat-grid pack 1 level 2: path text \"0-1-2-three-\" is not cell "
                             "numbers each followed by \"-\"; the level has no hint"});
  Drag({0, 1});
  manager->GetObjHint();
  Frames(5);
  EXPECT_EQ(store.Read("Hint"), 150);
  EXPECT_EQ(Path(), (std::vector<int>{0, 1}));
  EXPECT_EQ(log.lines.size(), 1u);  // said once
}

TEST_F(CatGrid, AStepBetweenCellsThatAreNotNeighboursIsSkippedWithItsPause) {
  // A row numbered 0, 1, 2 from the left; the path text jumps from 0 to 2.
  Build({Level({{4, 2}, {4, 3}, {4, 4}}, "0-2-1-")});
  Start(1);                 // the guide hand runs the reveal: steps 0 -> 2 (skipped) and 2 -> 1
  EXPECT_EQ(LitDots(), 0);  // one frame on, still in the skipped step's pause of 0.02 s
  Frame();
  EXPECT_TRUE(DotLit(2));
  EXPECT_TRUE(DotLit(1));
  EXPECT_FALSE(DotLit(0));
}

TEST_F(CatGrid, TheStandingCatsIdleCountdownRearmsEveryFifthOfASecond) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Drag({0, 2});
  for (int k = 0; k < 60 && manager->xDistance > 0.02f; ++k) Frame();
  ASSERT_LE(manager->xDistance, 0.02f);
  std::vector<int64_t> resets;
  for (int k = 0; k < 60; ++k) {
    Look().SetInteger("Index", 1);
    Frame();
    if (Look().GetInteger("Index") == 0) resets.push_back(engine.world.time.frameCount);
  }
  ASSERT_GE(resets.size(), 3u);
  for (size_t k = 1; k < resets.size(); ++k) {
    int64_t gap = resets[k] - resets[k - 1];
    EXPECT_GE(gap, 12) << k;  // 0.2 s at 60 frames a second, give or take the re-arming frame
    EXPECT_LE(gap, 14) << k;
  }
}

TEST_F(CatGrid, TheCatWalksToTheTargetAndStandsThere) {
  Build({Level({{0, 0}}), Level(kCross)});
  Start(2);
  Drag({0, 2, 3});
  EXPECT_EQ(Look().GetInteger("Index"), 1);
  for (int k = 0; k < 60; ++k) Frame();
  EXPECT_LE(manager->xDistance, 0.02f);
  EXPECT_EQ(Look().GetInteger("Index"), 0);
  Frames(2);
  EXPECT_EQ(Look().State(), "idle");
}

}  // namespace
}  // namespace sp
