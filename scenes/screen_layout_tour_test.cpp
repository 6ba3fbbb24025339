// Every screen and panel the player meets keeps its layout at the five checked window shapes:
// the shown controls do not overlap each other or the banner's strip and lie inside the window.
// Each tour plays from a store to its screens and reads the layout where it stops.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/manager_map.h"
#include "levels/manager.h"
#include "platform/headless/session_runner.h"
#include "scenes/screen_layout.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

// Where a tour stops: the moves that lead there (a session's lines), then the layout is read.
struct Stop {
  const char* screen;
  const char* moves;
  bool winFirst = false;  // win the level in play at once before the moves
  // A level list's tag: then read each page its page arrows lead to as well.
  const char* tag = nullptr;
};

// More pages than any list has: a page arrow that stays shown ends the walk there.
constexpr int kMostPages = 8;

struct Tour {
  const char* name;
  test::StoredValues stored;
  int startLevel = 0;
  std::vector<Stop> stops;
};

// The level in play won at once: every star hidden, then the level's win check.
void WinNow() {
  for (Object* t : Manager_Map::Instance->TransBtnArray) t->Child(1)->SetActive(false);
  Manager::Instance->Check_Win();
}

const std::vector<Tour>& Tours() {
  static const std::vector<Tour> tours = {
      {"menus",
       {},
       0,
       {{"start", "wait 2\nexpect shown objStart"},
        {"settings", "tap btnEnbPauseStartGame\nwait 1\nexpect shown objPauseStartGame"},
        {"shop", "tap btnDisPause\nwait 1\ntap btnShop\nwait 1.5\nexpect shown objShopPanel"},
        {"pack menu", "tap btnOutShop\nwait 1.5\ntap btnPacks\nwait 1\nexpect shown objMenu"},
        {"cat pack 1", "tap btnMenuPack1\nwait 1", false, "1"},
        {"cat pack 2", "tap btnBackLevel\nwait 1\ntap btnMenuPack2\nwait 1", false, "2"},
        {"cat pack 3", "tap btnBackLevel\nwait 1\ntap btnMenuPack3\nwait 1", false, "3"},
        {"cat pack 4", "tap btnBackLevel\nwait 1\ntap btnMenuPack4\nwait 1", false, "4"},
        {"main pack", "tap btnBackLevel\nwait 1\ntap btnBackMenuPack\nwait 1\ntap btnMenu\nwait 1",
         false, "8"}}},
      {"first level",
       {},
       0,
       {{"level 1 with the tutorial", "wait 1\ntap btnPlayNow\nwait 2"},
        {"win", "wait 3\nexpect shown objWin", true}}},
      {"a level",
       {{"LevelN8", 3}, {"Hint", 0}},
       0,
       {{"level 4", "wait 1\ntap btnPlayNow\nwait 2"},
        {"pause over the board", "tap btnEnbPauseGamePlay\nwait 1\nexpect shown objPauseGamePlay"},
        {"shop over the board",
         "tap btnDisPause\nwait 1\ntap btn_Hint\nwait 1.5\nexpect shown objShopPanel"}}},
      {"gift opened",
       {{"LevelN8", 5}, {"GiftN8", 0}},
       0,
       {{"level 6", "wait 1\ntap btnPlayNow\nwait 2"},
        {"gift", "wait 2.5\nexpect shown objGiftOpen", true},
        {"gift opened", "tap btnOkGift\nwait 0.5\nexpect shown objWin"}}},
      {"rating prompt",
       {{"LevelN8", 14}, {"GiftN8", 14}, {"Ratting", 0}},
       0,
       {{"level 15", "wait 1\ntap btnPlayNow\nwait 2"},
        {"rating prompt", "wait 3\nexpect shown objRatting", true}}},
      {"daily",
       {},
       0,
       {{"daily level", "wait 1\ntap btnDaily\nwait 2"},
        {"daily win", "wait 3\nexpect shown objWin", true}}},
      {"cat level",
       {},
       0,
       {{"cat level",
         "wait 1\ntap btnPacks\nwait 1\ntap btnMenuPack1\nwait 1\ntap "
         "Pack1Level1\nwait 2\nexpect shown objCatGrid"}}},
      {"stuck notice",
       {},
       60,
       {{"stuck notice on level 60",
         "wait 2\nswipe right\nframes 60\nswipe up\nframes 60\n"
         "expect shown objStuck"}}},
  };
  return tours;
}

TEST(ScreenLayout, EveryScreenKeepsItsControlsClearAtEveryWindowShape) {
  int screens = 0;
  for (const Tour& tour : Tours()) {
    test::GameHarness h("starpaw-layout");
    if (tour.startLevel > 0) {
      h.options.startLevel = tour.startLevel;
      h.options.unlockAll = true;
    }
    h.Start(tour.stored);
    auto play = [&](const std::string& where, const std::string& moves) {
      std::string error;
      auto script = ParseSession(moves, &error);
      ASSERT_TRUE(script) << where << ": " << error;
      SessionHooks hooks;
      hooks.frame = [&](const InputSnapshot& in) { h.Frame(in); };
      std::ostringstream out;
      SessionRunner runner(h.engine(), std::move(hooks), out);
      ASSERT_EQ(runner.Run(*script), 0) << where << ": " << out.str();
    };
    auto check = [&](const std::string& where) {
      // A stop with nothing to press read a screen still fading in: it would prove nothing.
      EXPECT_FALSE(PressableBoxes(h.world()).empty()) << tour.name << ", " << where;
      ++screens;
      for (const std::string& f : ScreenLayoutFaults(h.world()))
        ADD_FAILURE() << tour.name << ", " << where << ": " << f;
    };
    for (const Stop& stop : tour.stops) {
      const std::string where = stop.screen;
      if (stop.winFirst) WinNow();
      play(where, stop.moves);
      check(where);
      if (!stop.tag) continue;
      const std::string next = "btnNextPage" + std::string(stop.tag);
      const std::string prev = "btnPrevPage" + std::string(stop.tag);
      ASSERT_TRUE(h.world().FindShown(next)) << where;
      for (int page = 2; page <= kMostPages && h.world().FindShown(next); ++page) {
        play(where, "tap " + next + "\nwait 1");
        check(where + ", page " + std::to_string(page));
      }
      // And back to the first page by the other arrow.
      for (int k = 0; k < kMostPages && h.world().FindShown(prev); ++k)
        play(where, "tap " + prev + "\nwait 1");
    }
    if (HasFailure()) return;
  }
  // Every stop, with the four pages of the main pack and each cat pack's pages.
  EXPECT_GE(screens, 30);
}

}  // namespace
}  // namespace sp
