// The front end over the real main scene: screens, pause, reload, Play now, the win flow with its
// interstitial gate, gifts and rating prompt, and the back key.
#include <gtest/gtest.h>

#include "board/player_control.h"
#include "frontend/back_key.h"
#include "frontend/manager_canvas.h"
#include "frontend/panel_effect.h"
#include "hints/hint_display.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/store/store.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

class FrontEnd : public ::testing::Test {
 protected:
  // Starts the game with these stored values and runs it onto the start screen.
  void Start(std::vector<std::pair<std::string, int>> stored = {}) {
    h_.backends.sdk.recordCalls = true;
    h_.backends.sdk.loadSeconds = 0.1f;
    h_.Start(stored, 0.3f);  // the first interstitial has loaded by now
  }
  void Run(int frames) { h_.Run(frames); }
  void RunSeconds(float s) { h_.RunSeconds(s); }
  ManagerCanvas& F() { return *ManagerCanvas::Instance; }
  PlaySession& S() { return *PlaySession::Instance; }
  int Read(const char* key) { return h_.Read(key); }
  bool Shown(Object* o) { return h_.Shown(o); }
  float TimeScale() { return h_.world().time.timeScale; }

  // Wins the current level at once by hiding every star and running the level's win check.
  void WinNow() {
    for (Object* t : Manager_Map_Tiles()) t->Child(1)->SetActive(false);
    Manager::Instance->Check_Win();
  }
  std::vector<Object*> Manager_Map_Tiles();

  test::GameHarness h_{"starpaw-front"};
};

}  // namespace
}  // namespace sp

#include "board/manager_map.h"

namespace sp {
namespace {

std::vector<Object*> FrontEnd::Manager_Map_Tiles() {
  return Manager_Map::Instance->TransBtnArray;
}

// The level for each progress is PlayNowLevel's (progress_rules_test); here the button starts it.
TEST_F(FrontEnd, PlayNowStartsTheNextLevelToPlay) {
  struct Case {
    int done, level;
  } cases[] = {{0, 1}, {80, 80}};
  for (auto& c : cases) {
    Start({{"LevelN8", c.done}});
    F().PlayNow();
    RunSeconds(1);
    EXPECT_EQ(S().Number(), c.level) << c.done;
    EXPECT_TRUE(Shown(F().objGamePlay));
    EXPECT_FALSE(Shown(F().objStart));
    h_.Close();
  }
}

TEST_F(FrontEnd, AnUnlistedPackIndexNeitherFadesNorChangesScreens) {
  Start();
  F().MenuPackGame(5);
  EXPECT_FALSE(Shown(F().panelFade));
  RunSeconds(1);
  EXPECT_TRUE(Shown(F().objStart));
  EXPECT_FALSE(Shown(F().objLevel));
  F().MenuPackGame(8);
  EXPECT_TRUE(Shown(F().panelFade));
  RunSeconds(1);
  EXPECT_TRUE(Shown(F().objLevel8));
  EXPECT_TRUE(Shown(F().objStart));  // it stays underneath
}

TEST_F(FrontEnd, PauseFreezesAndIsIgnoredAfterAWin) {
  Start();
  F().PlayNow();
  RunSeconds(1);
  F().SetOpenPause(true);
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(Shown(F().objPauseGamePlay));
  EXPECT_FALSE(Shown(F().objPauseStartGame));
  // Back to the menu from the pause panel: normal speed at once, before the fade.
  F().BackLevelGameFromGamePlay();
  EXPECT_EQ(TimeScale(), 1);
  RunSeconds(1);
  EXPECT_TRUE(Shown(F().objLevel));
  EXPECT_FALSE(Shown(F().objPause));
  EXPECT_FALSE(Shown(F().objGamePlay));

  F().PlayNow();
  RunSeconds(1);
  WinNow();
  F().SetOpenPause(true);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(Shown(F().objPause));
}

TEST_F(FrontEnd, ReloadDuringTheWinFlowDoesNothing) {
  Start();
  F().PlayNow();
  RunSeconds(1);
  Player_Control& pet = *Player_Control::Instance;
  WinNow();
  EXPECT_TRUE(F().lockControl);
  int coins = Read("Hint");
  F().BtnReload();
  EXPECT_TRUE(Manager::Instance->isWin);
  EXPECT_EQ(Read("Hint"), coins);
  (void)pet;
}

TEST_F(FrontEnd, HintCostsFiftyAndTooFewCoinsOpenTheShop) {
  struct Case {
    int coins;
    bool bought;
    int after;
    int done;  // a level of its own: a hint bought stays paid for its level across runs
  } cases[] = {{50, true, 0, 3}, {49, false, 49, 5}};
  for (auto& c : cases) {
    Start({{"Hint", c.coins}, {"LevelN8", c.done}});
    F().PlayNow();
    RunSeconds(1);
    Manager_Canvas::Instance->Set_Enb_Hint(false);
    EXPECT_EQ(Read("Hint"), c.after);
    EXPECT_EQ(Manager_Canvas::Instance->isHint, c.bought);
    EXPECT_EQ(Shown(Manager_Canvas::Instance->panel_Hint), c.bought);
    EXPECT_EQ(Shown(F().objShopPanel), !c.bought);
    EXPECT_EQ(TimeScale(), c.bought ? 1 : 0);
    h_.Close();
  }
}

TEST_F(FrontEnd, InterstitialGateOverARunOfWins) {
  Start({{"LevelN8", 80}});
  // Wins on levels 1 to 4 never schedule an interstitial, whatever the counters.
  for (int level = 1; level <= 4; ++level) {
    S().Begin({&kSlideMode, 0, level}, S().pack);  // the level played
    F().WinPanel();
  }
  EXPECT_EQ(F().count_Ads_FullBanner, 0);
  h_.Close();
  // In a fresh run, wins on 5 and 6: the second passes the count test and, with none shown
  // yet, the time test; the advert shows 0.7 s after the win.
  Start({{"LevelN8", 80}});
  std::vector<int> scheduled;
  for (int level = 5; level <= 6; ++level) {
    S().Begin({&kSlideMode, 0, level}, S().pack);  // the level played
    int before = F().count_Ads_FullBanner;
    F().WinPanel();
    scheduled.push_back(F().count_Ads_FullBanner - before);
  }
  EXPECT_EQ(scheduled, (std::vector<int>{0, 1}));
  h_.game().sdk().Take();
  RunSeconds(0.8f);
  auto calls = h_.game().sdk().Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sdk interstitial.show"), calls.end());
  // Two more wins within 60 s schedule nothing; after 60 s the next qualifying win does.
  S().Begin({&kSlideMode, 0, 7}, S().pack);  // the level played
  F().WinPanel();
  F().WinPanel();
  EXPECT_EQ(F().count_Ads_FullBanner, 1);
  F().currentBegin -= 61;
  F().WinPanel();
  EXPECT_EQ(F().count_Ads_FullBanner, 2);
}

TEST_F(FrontEnd, NinthInterstitialNeedsTwoWinsTenthNeedsThree) {
  Start({{"LevelN8", 80}});
  S().Begin({&kSlideMode, 0, 10}, S().pack);  // the level played
  F().count_Ads_FullBanner = 8;
  F().currentBegin -= 1000;
  F().WinPanel();
  F().WinPanel();
  EXPECT_EQ(F().count_Ads_FullBanner, 9);  // the test that raises the need to 3 passes with 2
  EXPECT_EQ(F().value_Check_Level_Win, 3);
  F().currentBegin -= 1000;
  F().WinPanel();
  F().WinPanel();
  EXPECT_EQ(F().count_Ads_FullBanner, 9);
  F().WinPanel();
  EXPECT_EQ(F().count_Ads_FullBanner, 10);
}

// Which levels pay and what the meter reads for each progress are the rules' (progress_rules_test);
// here one win of each kind runs through the win flow.
TEST_F(FrontEnd, GiftsOpenAtTheirLevelsOnceAndTheMeterReads) {
  struct Case {
    int before, level;
    bool gift;
    const char* meter;  // after the win, with no gift open
  } cases[] = {
      {0, 1, false, "16.7%"},
      {45, 46, false, "25%"},
      {5, 6, true, nullptr},
  };
  for (auto& c : cases) {
    Start({{"LevelN8", c.before}, {"GiftN8", 0}});
    S().Begin({&kSlideMode, 0, c.level}, S().pack);  // the level played
    int coins = Read("Hint");
    F().WinPanel();
    EXPECT_EQ(Shown(F().objGiftOpen), c.gift) << c.level;
    EXPECT_EQ(F().lockNextBtn, c.gift);
    if (c.meter) {
      EXPECT_EQ(F().textPercentGift->text, c.meter) << c.level;
    }
    if (c.gift) {
      EXPECT_EQ(Read("GiftN8"), c.level);
      F().NextLevel();  // blocked while the gift is open
      EXPECT_EQ(S().Number(), c.level);
      F().SetCloseGift();  // not yet received: nothing
      EXPECT_TRUE(Shown(F().objGiftOpen));
      RunSeconds(2);
      EXPECT_EQ(Read("Hint"), coins + 100);
      F().SetCloseGift();
      EXPECT_FALSE(Shown(F().objGiftOpen));
      EXPECT_EQ(F().textPercentGift->text, "0%");
      // Replaying the gift level opens nothing more.
      F().WinPanel();
      EXPECT_FALSE(Shown(F().objGiftOpen));
    }
    h_.Close();
  }
}

TEST_F(FrontEnd, RatingPromptAtFifteenLaterBringsTheWinPanelBack) {
  Start({{"LevelN8", 14}, {"Ratting", 0}});
  F().PlayNow();
  RunSeconds(1);
  WinNow();
  RunSeconds(3);
  EXPECT_EQ(Read("TopStar"), 15);
  ASSERT_TRUE(Shown(F().objRatting));
  EXPECT_TRUE(Shown(F().objRatting->Child(6)));
  EXPECT_FALSE(Shown(F().objWin));
  F().LaterRatting();
  EXPECT_FALSE(Shown(F().objRatting));
  RunSeconds(1.1f);
  EXPECT_TRUE(Shown(F().objWin));
  EXPECT_EQ(Read("Ratting"), 0);
}

TEST_F(FrontEnd, NextAfterLevelEightyReturnsToTheLevelSelectWithTheClosingPrompt) {
  Start({{"LevelN8", 79}});
  F().PlayNow();
  RunSeconds(1);
  WinNow();
  RunSeconds(3);
  ASSERT_TRUE(Shown(F().objWin));
  F().NextLevel();
  RunSeconds(1);
  EXPECT_TRUE(Shown(F().objLevel));
  EXPECT_FALSE(Shown(F().objGamePlay));
  ASSERT_TRUE(Shown(F().objRatting));
  EXPECT_TRUE(Shown(F().objRatting->Child(7)));
  EXPECT_FALSE(Shown(F().objRatting->Child(6)));
  F().OkRattingPanel();
  EXPECT_EQ(Read("Ratting"), 0);  // the closing prompt never marks the player as rated
}

TEST_F(FrontEnd, EventsAndScoreAfterAWin) {
  Start({{"LevelN8", 20}});
  h_.game().sdk().Take();
  F().LoadLevel(12);
  RunSeconds(0.2f);
  WinNow();
  RunSeconds(3);
  auto lines = h_.game().sdk().Take();
  auto has = [&](const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
  };
  EXPECT_TRUE(has("event content 3_PlayLevel_12"));
  EXPECT_TRUE(has("event counted 3Win_12"));
  EXPECT_TRUE(has("sdk leaderboard.report 20"));  // the stored best, not the level won
  EXPECT_EQ(Read("TopStar"), 20);
}

TEST_F(FrontEnd, BackKeyActsOnTheTopmostShownPanel) {
  Start();
  InputSnapshot back;
  back.keysDown = {Key::Back};
  h_.Frame(back);  // start screen: code 1 opens the leave dialog
  EXPECT_TRUE(Shown(F().objLeave));
  h_.Frame(back);  // leave dialog on top: code 2 closes it
  EXPECT_FALSE(Shown(F().objLeave));
  h_.Frame(back);
  EXPECT_TRUE(Shown(F().objLeave));
  F().Close_Stay_Leave();
  Run(1);
  F().PlayNow();
  RunSeconds(1);
  h_.Frame(back);  // play screen: code 5 pauses
  EXPECT_EQ(TimeScale(), 0);
  h_.Frame(back);  // pause panel: code 6 resumes
  EXPECT_EQ(TimeScale(), 1);
  // A panel whose code is not in the table swallows the key.
  Object& odd = F().objGamePlay->AddChild("oddPanel");
  odd.Add<SystemBack>(static_cast<BackCode>(42));
  Run(1);
  h_.Frame(back);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(Shown(F().objPause));
}

}  // namespace
}  // namespace sp
