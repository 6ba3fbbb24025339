// The cat grid mode in the whole game: the 60-level packs' buttons, a cat level's win through
// the win flow, Next, the way back to the pack's list and the slide mode after it.
#include <gtest/gtest.h>

#include "board/manager_map.h"
#include "frontend/level_select_components.h"
#include "frontend/manager_canvas.h"
#include "hints/hint_display.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/path_text.h"
#include "levels/play_session.h"
#include "platform/store/store.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

class CatGame : public ::testing::Test {
 protected:
  void Start(std::vector<std::pair<std::string, int>> stored = {}) {
    h_.backends.sdk.adsFill = false;
    h_.Start(stored, 0.3f);
  }
  void RunSeconds(float s) { h_.RunSeconds(s); }
  ManagerCanvas& F() { return *ManagerCanvas::Instance; }
  Manager& M() { return *Manager::Instance; }
  PlaySession& S() { return *PlaySession::Instance; }
  int Read(const char* key) { return h_.Read(key); }
  bool Shown(Object* o) { return h_.Shown(o); }

  // Opens pack `pack`'s list and presses the button of level `level`.
  void PressLevel(int pack, int level) {
    F().MenuPackGame(pack == 1 ? 1 : pack);
    RunSeconds(1);
    F().PackButtonsCat(pack)->at(size_t(level - 1))->Get<Button>()->Click();
    RunSeconds(1);
  }
  // Draws the level's designed path, as a player following it would.
  void DrawHintPath() {
    auto path = ParsePathText(M().CurrentLevelCat()->Get<Hint>()->hint);
    ASSERT_TRUE(path);
    for (size_t k = 1; k < path->size(); ++k)
      M().SetAddList(*M().TransBtnArray[size_t((*path)[k])]->Child(0));
  }

  test::GameHarness h_{"starpaw-cat"};
};

TEST_F(CatGame, ACatWinRaisesItsPackAndLeavesTheMainPackAlone) {
  Start({{"LevelN8", 14}, {"GiftN8", 14}, {"TopStar", 14}});
  const std::string meter = F().textPercentGift->text;
  PressLevel(1, 1);
  EXPECT_TRUE(Shown(M().objCatGrid));
  EXPECT_EQ(S().level.id, (LevelChoice{&kCatGridMode, 1, 1}));
  EXPECT_EQ(F().namelevelGamePlaytext->text, "Level 1");
  EXPECT_FALSE(Shown(&Manager_Canvas::Instance->btn_Hint->object()));
  RunSeconds(1.5f);  // the go banner has ended
  DrawHintPath();
  EXPECT_TRUE(M().isWin);
  RunSeconds(2.5f);
  EXPECT_TRUE(Shown(F().objWin));
  EXPECT_EQ(Read("LevelN1"), 1);
  EXPECT_EQ(Read("LevelN8"), 14);
  EXPECT_EQ(Read("GiftN8"), 14);
  EXPECT_EQ(Read("TopStar"), 14);
  EXPECT_EQ(F().textPercentGift->text, meter);
  EXPECT_FALSE(Shown(F().objGiftOpen));
  EXPECT_FALSE(Shown(F().objRatting));

  F().NextLevel();
  RunSeconds(0.1f);
  EXPECT_FALSE(Shown(F().objWin));
  EXPECT_EQ(S().level.id, (LevelChoice{&kCatGridMode, 1, 2}));
  EXPECT_FALSE(M().isWin);
  EXPECT_EQ(F().namelevelGamePlaytext->text, "Level 2");
}

TEST_F(CatGame, NextAfterAPacksLastLevelGoesBackToItsListAndTheSlideModeStillPlays) {
  Start({{"LevelN2", 59}});
  PressLevel(2, 60);
  ASSERT_EQ(S().level.id, (LevelChoice{&kCatGridMode, 2, 60}));
  RunSeconds(1.5f);
  DrawHintPath();
  RunSeconds(2.5f);
  ASSERT_TRUE(Shown(F().objWin));
  EXPECT_EQ(Read("LevelN2"), 60);
  F().NextLevel();
  RunSeconds(1);
  EXPECT_FALSE(Shown(F().objGamePlay));
  EXPECT_TRUE(Shown(F().objLevel2));
  EXPECT_FALSE(S().InPlay());
  EXPECT_FALSE(Shown(F().objRatting));
  // Every button of the pack shows done now.
  for (Object* b : F().LevelN2) EXPECT_TRUE(b->Child(level_slot::kDone)->ActiveSelf());

  F().LoadLevel(std::string("1"));
  RunSeconds(1);
  EXPECT_TRUE(Shown(F().objGamePlay));
  EXPECT_EQ(S().level.id, (LevelChoice{&kSlideMode, 0, 1}));
  EXPECT_FALSE(Shown(M().objCatGrid));
  EXPECT_TRUE(Shown(&Manager_Canvas::Instance->btn_Hint->object()));
}

TEST_F(CatGame, PackButtonsFollowTheirProgressAndLockedOnesStartNothing) {
  Start({{"LevelN3", 21}});
  F().MenuPackGame(3);
  RunSeconds(1);
  ASSERT_TRUE(Shown(F().objLevel3));
  const auto& buttons = F().LevelN3;
  ASSERT_EQ(buttons.size(), 60u);
  EXPECT_EQ(buttons[0]->Child(level_slot::kNumber)->Get<Text>()->text, "01");
  EXPECT_EQ(buttons[59]->Child(level_slot::kNumber)->Get<Text>()->text, "60");
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(buttons[size_t(i)]->Child(level_slot::kDone)->ActiveSelf(), i < 21) << i;
    EXPECT_EQ(buttons[size_t(i)]->Child(level_slot::kNext)->ActiveSelf(), i == 21) << i;
    EXPECT_EQ(buttons[size_t(i)]->Child(level_slot::kLock)->ActiveSelf(), i > 21) << i;
  }
  buttons[22]->Get<Button>()->Click();
  EXPECT_FALSE(Shown(F().panelFade));
  EXPECT_EQ(S().chosen, LevelChoice{});
  buttons[21]->Get<Button>()->Click();
  RunSeconds(1);
  EXPECT_EQ(S().level.id, (LevelChoice{&kCatGridMode, 3, 22}));
}

// A cat level pressed and left by the back key before its fade acts is never played: Play now
// and the main pack's buttons then play the slide mode, whose reload rebuilds the slide level
// (found by the soak: the reload took the cat path and left the board on freed tiles).
TEST_F(CatGame, ACatLevelLeftDuringItsFadeLeavesTheSlideModeToItself) {
  Start();
  auto pressAndLeave = [&] {
    F().MenuPackGame(1);
    RunSeconds(1);
    F().PackButtonsCat(1)->at(0)->Get<Button>()->Click();
    h_.Frame();
    F().BackLevelGame();  // the fade back to the menu replaces the level's
    RunSeconds(1);
    EXPECT_FALSE(Shown(M().objCatGrid));
  };
  pressAndLeave();
  F().PlayNow();
  RunSeconds(1);
  EXPECT_EQ(S().level.id.mode, &kSlideMode);
  F().BtnReload();
  RunSeconds(0.1f);
  // The board's tiles are the live level's (compared as pointers: stale ones are freed).
  ASSERT_EQ(M().transParrentLevel->ChildCount(), 1);
  Object& level = *M().transParrentLevel->Child(0);
  const auto& tiles = Manager_Map::Instance->TransBtnArray;
  ASSERT_EQ(tiles.size(), size_t(level.ChildCount()));
  for (size_t k = 0; k < tiles.size(); ++k) EXPECT_EQ(tiles[k], level.Child(int(k)));

  F().BackLevelGameFromGamePlay();
  RunSeconds(1);
  pressAndLeave();
  F().MenuPackGame(8);
  RunSeconds(1);
  F().LoadLevel(std::string("1"));
  RunSeconds(1);
  EXPECT_FALSE(Shown(M().objCatGrid));
  EXPECT_EQ(S().level.id, (LevelChoice{&kSlideMode, 0, 1}));
}

TEST_F(CatGame, ReloadRebuildsTheLevelAndKeepsTheHintPaidFor) {
  Start({{"LevelN1", 1}, {"Hint", 100}});
  PressLevel(1, 2);
  RunSeconds(1.5f);
  M().GetObjHint();
  RunSeconds(0.5f);
  auto lit = [this] {
    int n = 0;
    for (Object* cell : M().TransBtnArray) n += cell->Child(0)->Child(5)->Child(4)->ActiveSelf();
    return n;
  };
  const int revealed = lit();
  EXPECT_EQ(revealed, std::min(6, int(M().TransBtnArray.size())));
  EXPECT_EQ(Read("Hint"), 50);
  M().SetAddList(*M().ListObjHint[1]);
  ASSERT_EQ(M().BtnGrid.size(), 2u);
  F().BtnReload();
  RunSeconds(0.1f);
  EXPECT_EQ(M().BtnGrid.size(), 1u);
  EXPECT_EQ(lit(), revealed);
  EXPECT_EQ(Read("Hint"), 50);
}

}  // namespace
}  // namespace sp
