/*
 * Checks the reasons given for refusing a level, first through the general overload and then
 * through both pack types, and the numbering of the cat packs in their shared list.
 */
#include "levels/level_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sp {
namespace {

TEST(WhyUnplayable, NamesTheMissingLevelOrTheLoadersFault) {
  // Covers three levels, so level 5 of 6 in the table below looks up index 4, past the end of this
  // list, and counts as sound.
  const std::vector<std::string> faults = {"", "p.json: level 2: list_Design_Map[1]: bad", ""};
  struct Case {
    int32_t level;
    size_t count;
    std::optional<std::string> why;
  } cases[] = {
      {1, 3, std::nullopt},
      {3, 3, std::nullopt},
      {2, 3, "p.json: level 2: list_Design_Map[1]: bad"},
      {0, 3, "missing"},
      {-1, 3, "missing"},
      {4, 3, "missing"},
      {1, 0, "missing"},     // an empty pack holds no level at all
      {5, 6, std::nullopt},  // a list of faults shorter than the pack: the rest are sound
  };
  for (const Case& c : cases)
    EXPECT_EQ(WhyUnplayable(c.level, c.count, faults, "missing"), c.why)
        << "level " << c.level << " of " << c.count;
}

TEST(WhyUnplayable, FileLineForAMissingLevel) {
  EXPECT_EQ(NoSuchLevelLine("content/levels/main.json", 81, 80),
            "content/levels/main.json: level 81: no such level (the pack has 80)");
  // The fault list is empty here: the range check alone refuses level 0.
  EXPECT_EQ(WhyUnplayable(0, 2, {}, NoSuchLevelLine("p.json", 0, 2)),
            "p.json: level 0: no such level (the pack has 2)");
}

TEST(WhyUnplayable, APackFilesLevels) {
  SlidePack slide;
  // Two empty records are enough, since the check looks at the number of levels and the fault
  // lines, not at the tiles.
  slide.data.list_Design_Map.resize(2);
  slide.levelFaults = {"", "s.json: level 2: list_Camera_Size[1]: 0 is not above 0"};
  EXPECT_EQ(WhyUnplayable(slide, "s.json", 1), std::nullopt);
  // The loader's line comes back unchanged; the file name passed in is used just for a missing
  // level.
  EXPECT_EQ(WhyUnplayable(slide, "s.json", 2), slide.levelFaults[1]);
  EXPECT_EQ(WhyUnplayable(slide, "s.json", 3), "s.json: level 3: no such level (the pack has 2)");
  CatPack cat;
  cat.levels.resize(1);
  cat.levelFaults = {""};
  EXPECT_EQ(WhyUnplayable(cat, "c.json", 1), std::nullopt);
  EXPECT_EQ(WhyUnplayable(cat, "c.json", 2), "c.json: level 2: no such level (the pack has 1)");
}

TEST(CatListLevel, PacksFollowEachOtherInOneList) {
  struct Case {
    int32_t pack, level, listed;
  } cases[] = {
      {1, 1, 1},   {1, 60, 60}, {2, 1, 61}, {4, 60, 240},
      {0, 1, 0},   {5, 1, 0},   {1, 0, 0},  {1, 61, 0},  // outside the packs' shape
      {-1, 60, 0},
  };
  // The rows just outside the shape must give 0, not a neighbour's number: unchecked, pack 1 level
  // 61 would be 61, which is pack 2 level 1.
  for (const Case& c : cases)
    EXPECT_EQ(CatListLevel(c.pack, c.level), c.listed) << c.pack << " " << c.level;
}

}  // namespace
}  // namespace sp
