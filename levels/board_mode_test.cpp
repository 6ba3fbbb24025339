// The board modes' tables and the play session outside a scene: the progress each raises, the list
// it goes back to, what each shows, and where a bought hint is kept. The operations themselves
// are driven through the whole game in catgrid/ and frontend/.
#include "levels/board_mode.h"

#include <gtest/gtest.h>

#include "frontend/manager_canvas.h"
#include "levels/play_session.h"

namespace sp {
namespace {

TEST(BoardMode, EveryModeFillsEveryEntry) {
  for (const BoardMode* m : {&kSlideMode, &kCatGridMode, &kDailyMode}) {
    EXPECT_GT(m->levelCount, 0);
    EXPECT_TRUE(m->progressKey && m->list && m->canPlay && m->load && m->reload && m->undo &&
                m->next && m->onWin && m->onWinShown && m->leave && m->reset);
  }
}

TEST(BoardMode, TheLevelInPlayItsProgressKeyAndItsList) {
  D_Map_Hint pack;
  pack.list_Design_Hint.resize(7);
  pack.list_Design_Hint[6].list = {{5, 3}, {5, 9}, {12, 9}};
  PlaySession s;
  EXPECT_FALSE(s.InPlay());
  s.Begin({&kSlideMode, 0, 7}, &pack);
  EXPECT_EQ(s.Number(), 7);
  EXPECT_EQ(kSlideMode.progressKey(s), "LevelN8");
  EXPECT_EQ(kSlideMode.list(s), ManagerCanvas::kMainList);
  EXPECT_EQ(kSlideMode.levelCount, 80);
  EXPECT_EQ(s.level.path, (std::vector<Cell>{{5, 3}, {5, 9}, {12, 9}}));
  EXPECT_EQ(s.PathSteps(), 2);
  s.Begin({&kCatGridMode, 3, 22}, nullptr);
  EXPECT_EQ(s.Number(), 22);
  EXPECT_EQ(kCatGridMode.progressKey(s), "LevelN3");
  EXPECT_EQ(kCatGridMode.list(s), 3);
  EXPECT_EQ(kCatGridMode.levelCount, 60);
  EXPECT_EQ(s.PathSteps(), 0);
  // The daily level is a pack of one and raises no pack's progress.
  s.Begin({&kDailyMode, 0, 1}, &s.dailyRecord, {.day = 20000});
  EXPECT_EQ(kDailyMode.progressKey(s), "");
  s.End();
  EXPECT_FALSE(s.InPlay());
  EXPECT_EQ(s.chosen, LevelChoice{});
}

// What each mode shows is a field of its table, so nothing asks which mode is on.
TEST(BoardMode, WhatEachModeShows) {
  struct Case {
    const BoardMode* mode;
    bool slides, stripHint, teaches, giftMeter, keepsStreak;
  } cases[] = {
      {&kSlideMode, true, true, true, true, false},
      {&kDailyMode, true, true, false, false, true},
      {&kCatGridMode, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.mode->slides, c.slides);
    EXPECT_EQ(c.mode->stripHint, c.stripHint);
    EXPECT_EQ(c.mode->teaches, c.teaches);
    EXPECT_EQ(c.mode->giftMeter, c.giftMeter);
    EXPECT_EQ(c.mode->keepsStreak, c.keepsStreak);
  }
}

TEST(PaidHint, KeptPerSlideLevelAndPerDay) {
  struct Case {
    LevelChoice id;
    int64_t day;
    std::optional<std::string> key;
    int32_t value;
  } cases[] = {
      {{&kSlideMode, 0, 12}, 0, "HintPaid12", 1},
      {{&kSlideMode, 0, 1}, 0, "HintPaid1", 1},
      {{&kDailyMode, 0, 1}, 20'460, "HintPaidDaily", 20'460},
      {{&kCatGridMode, 2, 5}, 0, std::nullopt, 0},  // the cat grid reveals its own way
      {{&kSlideMode, 0, 0}, 0, std::nullopt, 0},    // nothing in play
  };
  for (const Case& c : cases) {
    LevelInPlay level{
        .id = c.id, .record = nullptr, .path = {}, .daily = {.day = c.day}, .won = false};
    const std::optional<PaidHintMark> mark = PaidHintMarkOf(level);
    ASSERT_EQ(mark.has_value(), c.key.has_value()) << c.id.number;
    if (!mark) continue;
    EXPECT_EQ(mark->key, *c.key);
    EXPECT_EQ(mark->value, c.value);
  }
}

}  // namespace
}  // namespace sp
