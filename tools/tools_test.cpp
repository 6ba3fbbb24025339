/*
 * Checks the design tools from two sides. The path checks and the level generator are called
 * directly on small boards worked out by hand, while the commands run through their Run functions
 * on pack files written to a temporary folder, with string streams in place of the console. Most
 * command tests compare exit code, output and error text to the letter, so a change of wording in
 * a command or in the loader shows up here. In the packs a tile at x, y lies in row 9 - y and
 * column x + 8.5: x -5.5, y 4 is cell [5, 3].
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "levels/pack_loader.h"
#include "tools/commands.h"
#include "tools/level_generator.h"
#include "tools/path_check.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// The settings file of the content folder, whose place is fixed when the tests are built; the
// solve and walk tests depend on its being readable.
const std::string kSettings = std::string(STARPAW_CONTENT_DIR) + "/settings.json";

// A file in a fresh temporary folder, removed with the fixture.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() /
           ("starpaw-tools-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir_ / name).string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before a
    // command opens the path.
    std::ofstream(path) << text;
    return path;
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// A file that cannot be opened reads as an empty string, so a missing picture fails the size
// checks instead of throwing.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Row 5, columns 3 to 5, start on column 3; then a plus around [8, 12], started in its middle:
// every slide from there leaves the middle for good, so no path collects both arms.
const char kPack[] = R"({ "list_Design_Map": [
  { "list": [ { "x": -5.5, "y": 4 }, { "x": -4.5, "y": 4 }, { "x": -3.5, "y": 4 } ] },
  { "list": [ { "x": 3.5, "y": 1 }, { "x": 3.5, "y": 2 }, { "x": 3.5, "y": 0 },
              { "x": 2.5, "y": 1 }, { "x": 4.5, "y": 1 } ] } ],
  "list_Design_Hint": [ { "list": [ { "i": 5, "j": 3 }, { "i": 5, "j": 5 } ] }, { "list": [] } ],
  "list_Camera_Size": [ 6, 6 ] })";

TEST(PathCheck, SlidePaths) {
  // Row 5 has a gap at column 6, so a swipe right from [5, 3] stops at [5, 5]. The two tiles
  // beyond the gap stay uncollected, and [4, 7], though listed last, is named first because the
  // report goes by row.
  std::vector<Cell> row = {{5, 3}, {5, 4}, {5, 5}, {5, 7}, {4, 7}};
  struct Case {
    std::vector<D_Map_Hint::Info_Hint> path;
    std::string fault;
  };
  const Case cases[] = {
      {{{5, 3}, {5, 5}, {5, 4}}, "list[2]: the swipe from [5, 5] toward [5, 4] ends at [5, 3]"},
      {{{5, 4}}, "list[0]: the path starts at [5, 4], the start tile is at [5, 3]"},
      {{{5, 3}, {5, 5}}, "list: 2 star(s) left uncollected, the first at [4, 7]"},
      {{{5, 3}, {5, 3}}, "list[1]: no swipe: the cell repeats [5, 3]"},
      {{{5, 3}, {4, 4}}, "list[1]: the step [5, 3] -> [4, 4] shares no row or column"},
      {{}, "list: no cells"},
  };
  for (const auto& c : cases) EXPECT_EQ(FollowSlidePath(row, c.path), c.fault);
  // Without the tiles beyond the gap one swipe takes the whole row, passing over [5, 4] on the
  // way.
  EXPECT_EQ(FollowSlidePath({{5, 3}, {5, 4}, {5, 5}}, {{5, 3}, {5, 5}}), "");
  // The start tile counts as collected before the first swipe, so a path of one cell finishes a
  // level of one tile.
  EXPECT_EQ(FollowSlidePath({{5, 3}}, {{5, 3}}), "");
}

TEST(PathCheck, CatPaths) {
  // Cells 0 and 1 are the upper row, 2 and 3 the lower one. The way round is 0-1-3-2; the step 1
  // -> 2 is a diagonal, one row and one column away, which makes a distance of 2.
  std::vector<Cell> square = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  EXPECT_EQ(FollowCatPath(square, "0-1-3-2-"), "");
  EXPECT_EQ(FollowCatPath(square, "0-1-2-3-"),
            "cell 2 of the path: the step 1 -> 2 is not to a neighbouring cell");
  EXPECT_EQ(FollowCatPath(square, "0-1-3-"), "the path visits 3 of 4 cells");
  // Every step here would be wrong or right on its own, but the first cell is judged before any
  // step, so the wrong start is what gets reported.
  EXPECT_EQ(FollowCatPath(square, "1-0-2-3-"),
            "cell 0 of the path: the path starts on cell 1, not 0");
  EXPECT_EQ(FollowCatPath(square, "0-1-0-"), "cell 2 of the path: cell 0 is visited twice");
  EXPECT_EQ(FollowCatPath(square, "0-7-"),
            "cell 1 of the path: 7 is not a cell of the level (it has 4)");
  EXPECT_EQ(FollowCatPath(square, "0-x"), "\"0-x\" is not a path text");
}

TEST(Generator, CameraSizeFramesTheBoard) {
  // Rows 2..15 (14 rows): y from 7 down to -6, so half the height is 7.5 and 7.5 / 0.72 = 10.42.
  std::vector<Cell> tall = {{2, 8}, {15, 8}};
  // The height decides here, since both cells share a column; 10.42 comes out as 10.5, which still
  // holds the whole board.
  EXPECT_FLOAT_EQ(CameraSizeFor(tall), 10.5f);
  // Columns 4..12: x from -4.5 to 3.5; half the width 5 / (0.9 * 0.5625) = 9.88.
  EXPECT_FLOAT_EQ(CameraSizeFor({{8, 4}, {8, 12}}), 10.0f);
  // One tile at y 1 would need only 1.5 / 0.72 = 2.08, so the 5 shows that there is a smallest
  // camera size.
  EXPECT_FLOAT_EQ(CameraSizeFor({{8, 8}}), 5.0f);
}

// A short pack, quick to make: few candidates, small solver caps.
GeneratorOptions SmallPack(uint64_t seed, int levels, int candidates) {
  GeneratorOptions o;
  o.seed = seed;
  o.levels = levels;
  o.candidates = candidates;
  o.caps = {1000, 300, 1000, 1000};
  return o;
}

TEST(Generator, SameSeedSamePackOrderedAndPlayable) {
  GeneratorOptions o = SmallPack(99, 8, 4);
  // Two separate runs with equal options: state left over from the first run, or an order that
  // varies between runs, would make the packs differ.
  auto a = GeneratePack(o), b = GeneratePack(o);
  ASSERT_EQ(a.size(), 8u);
  // Comparing the written JSON covers tiles, paths and camera sizes at once.
  EXPECT_EQ(SlidePackJson(PackRecord(a)), SlidePackJson(PackRecord(b)));
  EXPECT_EQ(a[0].swipes, 4);
  // A path lists the start cell as well, so 4 swipes make 5 cells.
  EXPECT_EQ(a[0].path.size(), 5u);
  for (size_t k = 0; k < a.size(); ++k) {
    const auto& g = a[k];
    // Level 1 stands outside the order by rating; the first pair compared is levels 2 and 3.
    if (k >= 2) {
      EXPECT_LE(a[k - 1].rating, g.rating);
    }
    D_Map_Hint::Info_List_Hint path;
    for (Cell c : g.path) path.list.push_back({c.i, c.j});
    // The path is played by the game's slide rule, so the generator's own word that a level can be
    // won is not taken for granted.
    EXPECT_EQ(FollowSlidePath(g.tiles, path.list), "") << "level " << k + 1;
    EXPECT_EQ(int(g.path.size()) - 1, g.swipes);
    for (Cell c : g.tiles) {
      EXPECT_TRUE(c.i >= 1 && c.i <= 16 && c.j >= 1 && c.j <= 16);
      // The camera size is half the picture's height in world units and the width follows from 720
      // x 1280: at size 10 a tile's outer edge, half a unit past its centre, may lie at most 5.625
      // from the middle.
      EXPECT_LE(std::fabs(CellX(c)) + 0.5f, g.cameraSize * 720 / 1280);
      EXPECT_LE(std::fabs(CellY(c)) + 0.5f, g.cameraSize);
    }
  }
  // Another seed has to give another pack; otherwise a generator that ignored its seed would pass
  // the checks above.
  o.seed = 100;
  EXPECT_NE(SlidePackJson(PackRecord(GeneratePack(o))), SlidePackJson(PackRecord(a)));
}

TEST(Generator, TheEarlyLevelsFollowThePlan) {
  auto pack = GeneratePack(SmallPack(7, 9, 3));
  const auto plan = EarlyLevelPlan();
  // The loop below reads rows 0 to 7 for levels 2 to 9, so a shorter plan must stop the test here.
  ASSERT_GE(plan.size(), 8u);
  for (size_t k = 1; k < pack.size(); ++k) {
    // Level 1 has no row in the plan: pack[k] is level k + 1 and follows row k - 1.
    const LevelPlanRow& row = plan[k - 1];
    const GeneratedLevel& g = pack[k];
    EXPECT_GE(int32_t(g.tiles.size()), row.minTiles) << "level " << k + 1;
    EXPECT_LE(int32_t(g.tiles.size()), row.maxTiles) << "level " << k + 1;
    EXPECT_GE(g.trapMoves, row.minTraps) << "level " << k + 1;
    EXPECT_LE(g.trapMoves, row.maxTraps) << "level " << k + 1;
    EXPECT_GE(g.swipes, row.minSwipes) << "level " << k + 1;
    // The idea is read off the finished tiles and path as well as compared by its label, so a
    // level that is merely labelled with it fails.
    EXPECT_TRUE(ShowsIdea(g.tiles, g.path, row.idea)) << "level " << k + 1;
    EXPECT_EQ(g.idea, row.idea);
  }
  // The first one-way trap by level 8.
  EXPECT_TRUE(std::any_of(pack.begin(), pack.begin() + 8,
                          [](const GeneratedLevel& g) { return g.trapMoves > 0; }));
}

TEST(Generator, IdeasReadOffThePath) {
  // Row 5: columns 3 to 5, a gap at 6, column 7 to 12; column 9 from row 5 down to row 11.
  std::vector<Cell> tiles = {{5, 3}, {5, 4},  {5, 5},  {5, 7}, {5, 8},
                             {5, 9}, {5, 10}, {5, 11}, {5, 12}};
  // The column hangs from [5, 9] and gives the six-cell slide down to [11, 9]; the longest run in
  // row 5, from 7 to 12, is only five cells.
  for (int32_t i = 6; i <= 11; ++i) tiles.push_back({i, 9});
  // The paths need not be swipes the game would allow: from [5, 5] a real slide left runs on to
  // [5, 3], yet one case turns back at [5, 4] to show that ending on a collected tile is not
  // crossing it.
  struct Case {
    const char* what;
    std::vector<Cell> path;
    LevelIdea idea;
    bool shows;
  } cases[] = {
      {"stops before the gap", {{5, 3}, {5, 5}}, LevelIdea::StopsAtGap, true},
      {"stops at the board's end", {{5, 7}, {5, 12}}, LevelIdea::StopsAtGap, false},
      {"back over collected tiles", {{5, 3}, {5, 5}, {5, 3}}, LevelIdea::CrossesCollected, true},
      {"onto, not over, a collected tile",
       {{5, 4}, {5, 5}, {5, 4}},
       LevelIdea::CrossesCollected,
       false},
      {"across the start", {{5, 4}, {5, 3}, {5, 5}}, LevelIdea::CrossesCollected, true},
      {"no swipe twice", {{5, 7}, {5, 12}}, LevelIdea::CrossesCollected, false},
      {"six cells", {{5, 9}, {11, 9}}, LevelIdea::LongSlide, true},
      {"five cells", {{5, 7}, {5, 12}}, LevelIdea::LongSlide, false},
      {"traps are counted, not read off the path", {{5, 3}}, LevelIdea::OneWayTrap, true},
  };
  // The description is printed on failure, since the loop gives every case the same source line.
  for (const Case& c : cases) EXPECT_EQ(ShowsIdea(tiles, c.path, c.idea), c.shows) << c.what;
}

using Commands = TempDir;

TEST_F(Commands, SolvePrintsTheLogAndWritesDLevel) {
  std::string pack = Write("pack.json", kPack);
  std::ostringstream out, err;
  // The five empty values leave the camera size to the pack and the four caps to the settings
  // file.
  SolveArgs a{pack, 1, Path("d.json"), {}, {}, {}, {}, {}, kSettings};
  ASSERT_EQ(RunSolve(a, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string log = out.str();
  // The first log line is 18 pairs of "0-" and a line break, 37 characters in all.
  EXPECT_EQ(log.substr(0, 37), "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-\n");
  EXPECT_NE(log.find("\nlist_Duong_Success____P_____1\nHet Duong\nBB0/1\n"), std::string::npos);
  // Parsing and dumping again drops the layout and sorts the keys, so only the content is
  // compared; "Hint" comes before "design" because capitals sort first.
  std::string d = nlohmann::json::parse(Read(Path("d.json"))).dump();
  EXPECT_EQ(
      d,
      R"({"Hint":[{"iIndex":5,"jIndex":3},{"iIndex":5,"jIndex":5}],"design":{"iIndex":5,"jIndex":5}})");

  // A numbering cut short by its cap leaves tiles unnumbered: "KO CO", and the record is left
  // alone.
  std::ostringstream out2, err2;
  // With room for one step the numbering cannot reach all three tiles. The command still returns
  // 0, but no path is left behind, so d.json keeps the record of the first run.
  a.capNumbering = 1;
  ASSERT_EQ(RunSolve(a, out2, err2), 0);
  EXPECT_NE(out2.str().find("\n>>>>>>>>>>>>>>Tran Bo Nho Danh So\n"), std::string::npos);
  EXPECT_NE(out2.str().find("\nKO CO\n"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(Read(Path("d.json"))).dump(), d);
}

TEST_F(Commands, ErrorsAreOneLine) {
  std::string pack = Write("pack.json", kPack);
  // A tile at x 0.25 would be in column 8.75, between two cells, so the loader faults this level.
  std::string bad =
      Write("bad.json", R"({ "list_Design_Map": [ { "list": [ { "x": 0.25, "y": 0 } ] } ],
    "list_Design_Hint": [ { "list": [] } ], "list_Camera_Size": [ 6 ] })");
  struct Case {
    SolveArgs args;
    std::string start;
  };
  // The cases are a level past the end, a missing pack, a faulty tile and missing settings. The
  // last is matched by its path alone, as settings are opened before the pack.
  const Case cases[] = {
      {{pack, 3, "", {}, {}, {}, {}, {}, kSettings},
       pack + ": level 3: no such level (the pack has 2)"},
      {{Path("none.json"), 1, "", {}, {}, {}, {}, {}, kSettings},
       Path("none.json") + ": cannot open"},
      {{bad, 1, "", {}, {}, {}, {}, {}, kSettings}, bad + ": level 1: list_Design_Map[0].list[0]"},
      {{pack, 1, "", {}, {}, {}, {}, {}, Path("none.json")}, Path("none.json")},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_NE(RunSolve(c.args, out, err), 0);
    // A failing command must not have begun its log, which other programs may read from the output
    // stream.
    EXPECT_EQ(out.str(), "");
    std::string e = err.str();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the message may vary.
    EXPECT_EQ(e.rfind(c.start, 0), 0u) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
  }
}

TEST_F(Commands, WalkPrintsTheSearchLog) {
  // The four cells are a 2 x 2 box in reading order, and its empty hint shows that walk searches
  // without needing a stored path.
  std::string pack = Write("cat.json", R"({ "levels": [ { "cells": [
    { "x": -3, "y": 4.5 }, { "x": -2, "y": 4.5 }, { "x": -3, "y": 3.5 }, { "x": -2, "y": 3.5 } ],
    "hint": "" } ] })");
  std::ostringstream out, err;
  ASSERT_EQ(RunWalk({pack, 1, 1000, false, kSettings}, out, err), 0) << err.str();
  // The exact lines are compared, since the search log is itself the product of this command.
  EXPECT_EQ(out.str(), "0-1-3-2-\nxxx___4\nxxx___7\n");
  std::ostringstream first;
  // With the fourth argument set, the run ends after the path and its first count, and the last
  // line is missing.
  ASSERT_EQ(RunWalk({pack, 1, 1000, true, kSettings}, first, err), 0);
  EXPECT_EQ(first.str(), "0-1-3-2-\nxxx___4\n");
  std::ostringstream none, tooBig;
  // 2 to the power 40 does not fit an int32_t; the budget is refused with its full value in the
  // message, not cut down to fit.
  EXPECT_NE(RunWalk({pack, 1, int64_t(1) << 40, false, kSettings}, none, tooBig), 0);
  EXPECT_EQ(tooBig.str(), "--budget: 1099511627776 is outside 0..2147482647\n");
}

TEST_F(Commands, ValidateFollowsEveryPath) {
  std::string good = Write("good.json", R"({ "list_Design_Map": [
    { "list": [ { "x": -5.5, "y": 4 }, { "x": -4.5, "y": 4 }, { "x": -3.5, "y": 4 } ] } ],
    "list_Design_Hint": [ { "list": [ { "i": 5, "j": 3 }, { "i": 5, "j": 5 } ] } ],
    "list_Camera_Size": [ 6 ] })");
  std::ostringstream out, err;
  // The second argument asks for the proof of fewest swipes: it adds a line for each level and the
  // words "in the fewest swipes" at the end.
  EXPECT_EQ(RunValidate({good, true}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "level 1: 1 swipes, optimal\n" + good +
                           ": 1 levels, every path collects every star in the fewest swipes\n");

  std::string pack = Write("pack.json", kPack);
  std::ostringstream out2, err2;
  EXPECT_EQ(RunValidate({pack, false}, out2, err2), 1);
  // Level 1 passes in silence. Level 2 loads, because each of its stars can be reached on its own,
  // but its empty path collects only the start tile.
  EXPECT_EQ(err2.str(), pack + ": level 2: list_Design_Hint[1].list: no cells\n");

  std::string cat = Write("cat.json", R"({ "levels": [ { "cells": [
    { "x": -3, "y": 4.5 }, { "x": -2, "y": 4.5 } ], "hint": "0-" } ] })");
  std::ostringstream out3, err3;
  EXPECT_EQ(RunValidate({cat, false}, out3, err3), 1);
  // The hint "0-" is well formed and starts rightly on cell 0; it fails only on the count, 1 of 2.
  EXPECT_EQ(err3.str(), cat + ": level 1: levels[0].hint: the path visits 1 of 2 cells\n");
}

// A level that can never end won is refused by the loader with one line, and validate prints
// that very line, the one the game logs when it refuses the level.
TEST_F(Commands, ValidateRefusesALevelNeverWon) {
  // Level 1 is sound. Level 2 is one tile, so no swipe can move the pet. In level 3 the pet slides
  // along row 5 and stops only at columns 3 and 6, never on [5, 4], from which alone [6, 4] could
  // be entered.
  std::string pack = Write("never.json", R"({ "list_Design_Map": [
    { "list": [ { "x": -5.5, "y": 4 }, { "x": -4.5, "y": 4 }, { "x": -3.5, "y": 4 } ] },
    { "list": [ { "x": -5.5, "y": 4 } ] },
    { "list": [ { "x": -5.5, "y": 4 }, { "x": -4.5, "y": 4 }, { "x": -3.5, "y": 4 },
                { "x": -2.5, "y": 4 }, { "x": -4.5, "y": 3 } ] } ],
    "list_Design_Hint": [ { "list": [ { "i": 5, "j": 3 }, { "i": 5, "j": 5 } ] },
                          { "list": [ { "i": 5, "j": 3 } ] },
                          { "list": [ { "i": 5, "j": 3 }, { "i": 5, "j": 6 } ] } ],
    "list_Camera_Size": [ 6, 6, 6 ] })");
  std::ostringstream out, err;
  EXPECT_EQ(RunValidate({pack, false}, out, err), 1);
  EXPECT_EQ(out.str(), "");
  const std::string never = pack +
                            ": level 2: list_Design_Map[1].list[0]: no swipe moves the pet off the "
                            "start tile in cell [5, 3], so the level never ends won";
  const std::string outOfReach = pack +
                                 ": level 3: list_Design_Map[2].list[4]: no swipe from a cell the "
                                 "pet can reach crosses the tile in cell [6, 4], so its star is "
                                 "never collected";
  // Both faults are reported, in level order, so one run shows all the levels that need work.
  EXPECT_EQ(err.str(), never + "\n" + outOfReach + "\n");
  std::string error;
  // The pack itself still loads: a fault belongs to its level, the sound level has an empty
  // string, and the texts equal those that validate printed.
  auto loaded = LoadSlidePack(pack, &error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->levelFaults, (std::vector<std::string>{"", never, outOfReach}));
}

// Ten 2 x 2 boxes (8 points each: four cells, four forced turns), then a two-cell line.
std::string FallingCatPack() {
  std::string text = R"({ "levels": [)";
  // Each box ends with a comma, which the two-cell line added after the loop needs before it to
  // keep the JSON valid.
  for (int k = 0; k < 10; ++k) {
    text += R"({ "cells": [ { "x": -3, "y": 4.5 }, { "x": -2, "y": 4.5 }, { "x": -3, "y": 3.5 },
      { "x": -2, "y": 3.5 } ], "hint": "0-1-3-2-" }, )";
  }
  return text +
         R"({ "cells": [ { "x": -3, "y": 4.5 }, { "x": -2, "y": 4.5 } ], "hint": "0-1-" } ] })";
}

TEST_F(Commands, ValidateChecksTheCurve) {
  std::string cat = Write("cat.json", FallingCatPack());
  std::ostringstream out, err;
  // Every hint is right, so without the curve check the pack passes despite its weak last level.
  EXPECT_EQ(RunValidate({cat, false, false}, out, err), 0) << err.str();
  std::ostringstream out2, err2;
  EXPECT_EQ(RunValidate({cat, false, true}, out2, err2), 1);
  // Levels 6 to 10 rate 8 each, so the mean is 8 and 80 % of it is 6.4; the two-cell line at 2.0
  // falls below that.
  EXPECT_EQ(err2.str(), cat +
                            ": level 11: rates 2.0, below 80 % of the mean of the 5 levels before "
                            "it (at least 6.4) (pack 1, level 11)\n");

  std::string good = Write("good.json", R"({ "list_Design_Map": [
    { "list": [ { "x": -5.5, "y": 4 }, { "x": -4.5, "y": 4 }, { "x": -3.5, "y": 4 } ] } ],
    "list_Design_Hint": [ { "list": [ { "i": 5, "j": 3 }, { "i": 5, "j": 5 } ] } ],
    "list_Camera_Size": [ 6 ] })");
  std::ostringstream out3, err3;
  // A pack of one level has none before it to be measured against, so the curve holds.
  EXPECT_EQ(RunValidate({good, false, true}, out3, err3), 0) << err3.str();
  EXPECT_EQ(out3.str(), good + ": 1 levels, every path collects every star, the curve holds\n");
}

TEST_F(Commands, PlotDrawsTheCurve) {
  std::string cat = Write("cat.json", FallingCatPack());
  std::string slide = Write("slide.json", R"({ "list_Design_Map": [
    { "list": [ { "x": -5.5, "y": 4 }, { "x": -4.5, "y": 4 }, { "x": -3.5, "y": 4 } ] } ],
    "list_Design_Hint": [ { "list": [ { "i": 5, "j": 3 }, { "i": 5, "j": 5 } ] } ],
    "list_Camera_Size": [ 6 ] })");
  // One file of each kind takes both ways through the command, the cat-grid charts and the slide
  // charts.
  for (const std::string& pack : {cat, slide}) {
    std::ostringstream out, err;
    ASSERT_EQ(RunPlot({pack, Path("a.png")}, out, err), 0) << err.str();
    std::string png = Read(Path("a.png"));
    // The signature, the header of the first chunk, the width and the height fill the first 24
    // bytes, so a real picture is longer.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The next pack writes to the same name, and a picture left behind would hide its failure to
    // write one.
    fs::remove(Path("a.png"));
  }
  // A level the exact solver cannot solve: one line naming it, and no picture.
  std::string unsolvable = Write("pack.json", kPack);
  std::ostringstream out, err;
  // Level 2 passes the loader but no path takes all its stars. The command gives up while still
  // collecting values, before anything is drawn.
  EXPECT_EQ(RunPlot({unsolvable, Path("a.png")}, out, err), 1);
  EXPECT_EQ(err.str(), unsolvable + ": level 2: the exact solver finds no solution\n");
  EXPECT_FALSE(fs::exists(Path("a.png")));
}

TEST_F(Commands, RenderWritesTheLevelAsAPng) {
  std::string pack = Write("pack.json", kPack);
  std::ostringstream out, err;
  ASSERT_EQ(RunRender({pack, 1, Path("a.png")}, out, err), 0) << err.str();
  EXPECT_EQ(out.str() + err.str(), "");
  std::string png = Read(Path("a.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // IHDR: 720 x 1280, big-endian.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\xd0\0\0\x05\0", 8));
  // The same level draws the same pixels; another level (no path) draws others.
  ASSERT_EQ(RunRender({pack, 1, Path("b.png")}, out, err), 0);
  // The files are compared byte for byte, so nothing that changes from run to run, such as a time,
  // may enter the drawing or the PNG.
  EXPECT_EQ(Read(Path("b.png")), png);
  ASSERT_EQ(RunRender({pack, 2, Path("c.png")}, out, err), 0);
  EXPECT_NE(Read(Path("c.png")), png);
}

TEST_F(Commands, RenderErrorsAreOneLine) {
  std::string pack = Write("pack.json", kPack);
  // Both tiles have x -0.5 and y 1, which is column 8 and row 9 - 1 = 8, the cell named in the
  // message.
  std::string bad = Write("bad.json", R"({ "list_Design_Map": [ { "list": [
    { "x": -0.5, "y": 1 }, { "x": -0.5, "y": 1 } ] } ],
    "list_Design_Hint": [ { "list": [] } ], "list_Camera_Size": [ 6 ] })");
  // The last case has a sound level but a folder that does not exist, so it fails only on saving;
  // the reason after the colon is left open.
  const std::pair<RenderArgs, std::string> cases[] = {
      {{pack, 3, Path("x.png")}, pack + ": level 3: no such level (the pack has 2)"},
      {{Path("none.json"), 1, Path("x.png")}, Path("none.json") + ": cannot open"},
      {{bad, 1, Path("x.png")}, bad + ": level 1: list_Design_Map[0]: two tiles in cell [8, 8]"},
      {{pack, 1, Path("no/dir/x.png")}, "cannot write PNG " + Path("no/dir/x.png") + ": "},
  };
  for (const auto& [args, start] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunRender(args, out, err), 1);
    std::string e = err.str();
    EXPECT_EQ(e.rfind(start, 0), 0u) << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    // No refused run may leave a picture under the name it was given.
    EXPECT_FALSE(fs::exists(Path("x.png")));
  }
}

}  // namespace
}  // namespace sp
