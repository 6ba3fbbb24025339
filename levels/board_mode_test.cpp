// The two board modes' tables, outside a scene: the level they report and the progress it raises.
// The operations themselves are driven through the whole game in catgrid/ and frontend/.
#include "levels/board_mode.h"

#include <gtest/gtest.h>

#include "frontend/manager_canvas.h"

namespace sp {
namespace {

TEST(BoardMode, EveryModeFillsEveryEntry) {
  for (const BoardMode* m : {&kSlideMode, &kCatGridMode, &kDailyMode}) {
    EXPECT_GT(m->levelCount, 0);
    EXPECT_TRUE(m->level && m->progressKey && m->canPlay && m->load && m->reload && m->undo &&
                m->next && m->onWin && m->onWinShown && m->leave && m->reset);
  }
}

TEST(BoardMode, TheChosenLevelAndItsProgressKey) {
  ManagerCanvas front;
  front.indexLevel = 7;
  front.catChoice = {3, 22};
  EXPECT_EQ(kSlideMode.level(front), 7);
  EXPECT_EQ(kSlideMode.progressKey(front), "LevelN8");
  EXPECT_EQ(kSlideMode.levelCount, 80);
  EXPECT_EQ(kCatGridMode.level(front), 22);
  EXPECT_EQ(kCatGridMode.progressKey(front), "LevelN3");
  EXPECT_EQ(kCatGridMode.levelCount, 60);
  // The daily level is a pack of one and raises no pack's progress.
  EXPECT_EQ(kDailyMode.level(front), 1);
  EXPECT_EQ(kDailyMode.progressKey(front), "");
  EXPECT_EQ(front.boardMode, &kSlideMode);  // until a cat level is chosen
}

}  // namespace
}  // namespace sp
