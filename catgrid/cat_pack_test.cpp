// The shipped cat-grid levels: four packs of 60, every path the one the walk's first mode finds
// from cell 0 (so it runs through every cell, each step to a neighbour), sizes growing from
// small shapes in pack 1 to full 9 x 7 boards with holes in pack 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/pack_loader.h"
#include "solvers/grid_walk_first.h"

namespace sp {
namespace {

std::string WalkFirst(const CatLevel& level) {
  std::vector<std::string> log;
  TT tt([&log](std::string_view l) { log.emplace_back(l); });
  for (const auto& c : level.cells) tt.transBtn.level.push_back({c.x, c.y});
  tt.numerTry = 100000000;
  Start_First(tt);
  return log.empty() ? "" : log[0];
}

TEST(CatPack, FourPacksOfSixtyLevelsWhosePathsAreTheWalksFirst) {
  std::string error;
  auto pack = LoadCatPack(STARPAW_CONTENT_DIR "/levels/catgrid.json", &error);
  ASSERT_TRUE(pack) << error;
  ASSERT_EQ(pack->levels.size(), 240u);
  for (size_t k = 0; k < pack->levels.size(); ++k) {
    const CatLevel& level = pack->levels[k];
    EXPECT_EQ(pack->levelFaults[k], "") << "level " << k + 1;
    EXPECT_EQ(level.hint, WalkFirst(level)) << "level " << k + 1;
  }
  auto cells = [&](size_t k) { return pack->levels[k].cells.size(); };
  EXPECT_LE(cells(0), 6u);  // the guide hand's first level is small
  for (size_t k = 1; k < 60; ++k) EXPECT_GE(cells(k), cells(k - 1)) << "pack 1 level " << k + 1;
  for (size_t k = 180; k < 240; ++k) {
    EXPECT_GE(cells(k), 55u) << "pack 4 level " << k - 179;
    EXPECT_LT(cells(k), 63u) << "pack 4 level " << k - 179;  // holes in every board
  }
}

}  // namespace
}  // namespace sp
