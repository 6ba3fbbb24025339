// The two board modes' tables, outside a scene: the level they report and the progress it raises.
// The operations themselves are driven through the whole game in catgrid/ and frontend/.
#include "levels/board_mode.h"

#include <gtest/gtest.h>

#include "frontend/manager_canvas.h"

namespace sp {
namespace {

TEST(BoardMode, EveryModeFillsEveryEntry) {
  for (const BoardMode* m : {&kSlideMode, &kCatGridMode}) {
    EXPECT_GT(m->levelCount, 0);
    EXPECT_TRUE(m->level && m->progressKey && m->canPlay && m->load && m->reload && m->next &&
                m->onWin && m->onWinShown && m->leave && m->reset);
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
  EXPECT_EQ(front.boardMode, &kSlideMode);  // until a cat level is chosen
}

}  // namespace
}  // namespace sp
