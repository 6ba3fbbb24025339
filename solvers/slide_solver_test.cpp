/*
 * Runs the solver on small hand-drawn levels and compares its log line by line, along with the
 * path and numbers it leaves behind. A run turns cells into tile positions, sets the four
 * iteration caps and captures the log; the expected log is joined from grid dumps and message
 * blocks. The levels range from a plain row to a hook that needs a detour, and further tests cover
 * runs cut off by a cap, rejected levels, the hand-picked path and the helpers called directly.
 * Because the text must match exactly, rewording a log line in the solver breaks these tests.
 */
#include "solvers/slide_solver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sp {
namespace {

using Lines = std::vector<std::string>;

// The defaults exceed what these levels need, so a cap is met only where a test lowers it. The
// solver's own fields start at 0, which would stop the flood in its first pass.
struct Caps {
  int32_t numbering = 100, tree = 100, walk = 100, readback = 100;
};

// A solver over tiles standing in the given cells (the first is the start tile).
struct SolverRun {
  Lines log;
  std::unique_ptr<Algorithm> a;

  SolverRun(std::vector<std::pair<int, int>> cells, Caps caps = {}) {
    // The sink captures this, so a run must stay at the address where it was built. The log is
    // declared before the solver and therefore outlives it.
    a = std::make_unique<Algorithm>([this](std::string_view l) { log.emplace_back(l); });
    for (auto [i, j] : cells) {
      SlideTile t;
      // Puts the tile on its cell: {5, 3} becomes (-5.5, 4). The level object stays at (0, 0), so
      // tile 0's world and local cells agree and the level is accepted.
      t.x = -8.5f + float(j);
      t.y = 9.0f - float(i);
      a->transBtn.level.tiles.push_back(t);
    }
    a->number_ThuatToan = caps.numbering;
    a->number_ThuatToan_List_Cay_Nhi_Phan = caps.tree;
    a->number_ThuatToan_TimDuong = caps.walk;
    a->number_ThuatToan_Lui = caps.readback;
    a->mainCameraOrthographicSize = 7.5f;
  }
  void Start() { a->Start(); }
  std::vector<std::pair<int, int>> Hint() const {
    std::vector<std::pair<int, int>> out;
    for (auto& c : a->dLevel.Hint) out.push_back({c.iIndex, c.jIndex});
    return out;
  }
};

// The 18 grid rows as Debug_Array logs them; `rows` gives the rows that are not all 0.
Lines Grid(std::map<int, std::string> rows) {
  Lines out;
  for (int i = 0; i < 18; ++i) {
    auto it = rows.find(i);
    out.push_back(it != rows.end() ? it->second : "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-");
  }
  return out;
}

const std::string kHyphens(45, '-');
const std::string kW(67, 'W');
const std::string kA(53, 'A');
const std::string kS(45, 'S');

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void ExpectLog(const Lines& got, const Lines& want) {
  // The common part is compared first, so a failure shows the first differing line and not just
  // two unequal lengths. ASSERT leaves only this function; the calling test goes on.
  for (size_t k = 0; k < std::min(got.size(), want.size()); ++k) {
    ASSERT_EQ(got[k], want[k]) << "line " << k;
  }
  ASSERT_EQ(got.size(), want.size());
}

// Three tiles in row 5, columns 3 to 5, starting at column 3.
const std::vector<std::pair<int, int>> kRow = {{5, 3}, {5, 4}, {5, 5}};
const std::string kRow1 = "0-0-0-1-1-1-0-0-0-0-0-0-0-0-0-0-0-0-";
const std::string kRow2 = "0-0-0-2-2-2-0-0-0-0-0-0-0-0-0-0-0-0-";

// The flood slides right from [5, 3] over both 1s to [5, 5], which gets number 1; the second pass
// finds only 2s, so the size line appears twice and the count is 2. The last dump is all 1 again
// because the walk repaints the tiles it passes.
TEST(SlideSolver, StraightRowOfThree) {
  SolverRun r(kRow);
  r.Start();
  ExpectLog(r.log, Join({Grid({{5, kRow1}}),
                         {kHyphens, "list_Danh_So1", "list_Danh_So1", "list_Danh_So_E0",
                          "count_ThuatToan2", "list_Danh_So_CKKK0", "CO DUONG DI"},
                         Grid({{5, kRow2}}),
                         {kHyphens, "SLLLL2", "0/1-", "1/0-", "list_Duong_Success____P_____1",
                          "Het Duong", "BB0/1"},
                         Grid({{5, kRow1}})}));
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{5, 3}, {5, 5}}));
  EXPECT_EQ(r.a->dLevel.design, (DLevel::Info{5, 5}));
  auto& t = r.a->transBtn.level.tiles;
  EXPECT_EQ(t[0].Index_Value, 0);
  // No slide ends on the middle tile, so it gets no number.
  EXPECT_EQ(t[1].Index_Value, -1);
  EXPECT_EQ(t[2].Index_Value, 1);
  EXPECT_EQ(t[2].label, "1");
  EXPECT_EQ(t[1].index_I, 5);
  EXPECT_EQ(t[1].index_J, 4);
  EXPECT_EQ(r.a->transBtn.level.camera_Size, 7.5f);
  // The flood recorded the couple [5, 3] to [5, 5]; the finished walk must have used it up.
  EXPECT_TRUE(r.a->list_Couple.empty());
}

// Neither tile has a neighbour, so the single pass covers nothing and both dumps are the same.
TEST(SlideSolver, UnreachableStartStopsAfterTheSecondDump) {
  const std::string row5 = "0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-0-";
  const std::string row7 = "0-0-0-0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-";
  SolverRun r({{5, 3}, {7, 7}});
  // A path set beforehand shows that the early return leaves dLevel alone.
  r.a->dLevel.Hint = {{1, 1}};
  r.Start();
  ExpectLog(r.log, Join({Grid({{5, row5}, {7, row7}}),
                         {kHyphens, "list_Danh_So1", "list_Danh_So_E0", "count_ThuatToan1",
                          "list_Danh_So_CKKK0", "KO CO"},
                         Grid({{5, row5}, {7, row7}})}));
  EXPECT_TRUE(r.a->khongCoDuongDi);
  EXPECT_TRUE(r.a->check_1_VoNghiem);
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(r.a->transBtn.level.tiles[0].Index_Value, -1);
}

TEST(SlideSolver, CapsOfOne) {
  {  // Numbering: the first iteration already overflows; nothing is flooded.
    // The count reaches 1 and stops the loop with the start still queued, which is why both
    // closing size lines end in 1. The tiles are all still 1, so the level is reported as having
    // no way.
    SolverRun r(kRow, {.numbering = 1});
    r.Start();
    ExpectLog(r.log, Join({Grid({{5, kRow1}}),
                           {kHyphens, "list_Danh_So1", ">>>>>>>>>>>>>>Tran Bo Nho Danh So",
                            "list_Danh_So_E1", "count_ThuatToan1", "list_Danh_So_CKKK1", "KO CO"},
                           Grid({{5, kRow1}})}));
  }
  {  // Walk: the path is node 0 alone.
    SolverRun r(kRow, {.walk = 1});
    r.Start();
    ExpectLog(r.log,
              Join({Grid({{5, kRow1}}),
                    {kHyphens, "list_Danh_So1", "list_Danh_So1", "list_Danh_So_E0",
                     "count_ThuatToan2", "list_Danh_So_CKKK0", "CO DUONG DI"},
                    Grid({{5, kRow2}}),
                    {kHyphens, "SLLLL2", "0/1-", "1/0-", ">>>>>>>>>>>>>>Tran Bo Nho Tim Duong"},
                    Grid({{5, kRow2}})}));
    EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{5, 3}}));
  }
}

// A ring of eight tiles around [4, 4]: the corner [3, 5] ends two productive slides.
TEST(SlideSolver, CellListedTwice) {
  // The flood goes up to [3, 3] and right to [5, 5]. Each of these then slides to [3, 5], the
  // second one up a column whose middle tile is still 1, so the corner is listed at 3 and 4 and
  // five passes are counted.
  SolverRun r({{5, 3}, {4, 3}, {3, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 5}, {5, 4}});
  r.Start();
  const std::string ring1 = "0-0-0-1-1-1-0-0-0-0-0-0-0-0-0-0-0-0-";
  const std::string mid1 = "0-0-0-1-0-1-0-0-0-0-0-0-0-0-0-0-0-0-";
  const std::string ring2 = "0-0-0-2-2-2-0-0-0-0-0-0-0-0-0-0-0-0-";
  const std::string mid2 = "0-0-0-2-0-2-0-0-0-0-0-0-0-0-0-0-0-0-";
  ExpectLog(r.log, Join({Grid({{3, ring1}, {4, mid1}, {5, ring1}}),
                         {kHyphens, "list_Danh_So1", "list_Danh_So2", "list_Danh_So2",
                          "list_Danh_So2", "list_Danh_So1", "list_Danh_So_E0", "count_ThuatToan5",
                          "list_Danh_So_CKKK0", "CO DUONG DI"},
                         Grid({{3, ring2}, {4, mid2}, {5, ring2}}),
                         {kHyphens, "SLLLL5", "0/1-2-", "1/0-4-", "2/4-0-", "4/2-1-", "4/2-1-",
                          "list_Duong_Success____P_____1", "list_Duong_Success____P_____4",
                          "list_Duong_Success____P_____2", "list_Duong_Success____P_____0",
                          "Het Duong", "BB0/1", "BB0/2", "BB1/4", "BB2/4"},
                         Grid({{3, ring1}, {4, mid1}, {5, ring1}})}));
  ASSERT_EQ(r.a->list_Point_So.size(), 5u);
  EXPECT_EQ(r.a->list_Point_So[3], r.a->list_Point_So[4]);
  // The later listing overwrites the earlier, so moves into the corner name 4 and not 3.
  EXPECT_EQ(r.a->transBtn.level.tiles[4].Index_Value, 4);
  // Entry 3 still gets its own moves, down to node 2 and left to node 1, as the move lists are
  // kept per listing.
  EXPECT_EQ(r.a->list_Info_DuongDi[3].list_DuongDi, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{5, 3}, {3, 3}, {3, 5}, {5, 5}, {5, 3}}));
}

// A T: the stem from the start [5, 4] up to [3, 4], arms to [3, 3] and [3, 5]. From [3, 5] the
// slide left to [3, 3] is also a move of the node before, so it is taken silently.
TEST(SlideSolver, PreferredMoveIsNotLogged) {
  // Node 1 at [3, 4] keeps all three moves, down to 0, right to 2 and left to 3: the limit of two
  // applies only to ends without a number.
  SolverRun r({{5, 4}, {4, 4}, {3, 4}, {3, 3}, {3, 5}});
  r.Start();
  // The tail skips two 18-row dumps and the nine lines between them: hyphens, four size lines and
  // four closing lines. The check comes first because the iterator below must not pass the log's
  // end.
  ASSERT_GE(r.log.size(), 18u * 2 + 9);
  Lines tail(r.log.begin() + 18 * 2 + 9, r.log.end());
  ExpectLog(tail, Join({{kHyphens, "SLLLL4", "0/1-", "1/0-2-3-", "2/3-", "3/2-",
                         "list_Duong_Success____P_____1", "list_Duong_Success____P_____2",
                         "Het Duong", "BB0/1", "BB1/2", "BB1/3"},
                        Grid({{3, "0-0-0-1-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"},
                              {4, "0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"},
                              {5, "0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"}})}));
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{5, 4}, {3, 4}, {3, 5}, {3, 3}}));
}

// The start [4, 4] with a column up to [2, 4] that turns right to [2, 5], and an arm left to
// [4, 2]. The walk goes up and right, is stuck at [2, 5] and needs two slides back to the start.
const std::vector<std::pair<int, int>> kHook = {{4, 4}, {4, 3}, {4, 2}, {3, 4}, {2, 4}, {2, 5}};

// What the hook logs up to its first stuck point, shared by the tests that vary the caps. The walk
// 0, 1, 3 covers the couples 0/1 and 1/3, so the CP line names 0/2.
Lines HookHead() {
  return Join(
      {Grid({{2, "0-0-0-0-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"},
             {3, "0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"},
             {4, "0-0-1-1-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"}}),
       {kHyphens, "list_Danh_So1", "list_Danh_So2", "list_Danh_So2", "list_Danh_So1",
        "list_Danh_So_E0", "count_ThuatToan4", "list_Danh_So_CKKK0", "CO DUONG DI"},
       Grid({{2, "0-0-0-0-2-2-0-0-0-0-0-0-0-0-0-0-0-0-"},
             {3, "0-0-0-0-2-0-0-0-0-0-0-0-0-0-0-0-0-0-"},
             {4, "0-0-2-2-2-0-0-0-0-0-0-0-0-0-0-0-0-0-"}}),
       {kHyphens, "SLLLL4", "0/1-2-", "1/0-3-", "2/0-", "3/1-", "list_Duong_Success____P_____1",
        "list_Duong_Success____P_____3", "Het Duong", "BB0/1", "BB0/2", "BB1/3", "CP0/2"}});
}

// What the reach tree logs at the stuck node 3, settling on node 0 as the target. The read-back
// comes after this block, so lowering its cap leaves these lines unchanged.
Lines HookTree() {
  return {kW,
          "1/llll___1___////False",
          "1/llll___1___////False",
          "0/llll___2___////False",
          "0/llll___1___////False",
          "3/llll___2___////True",
          "1/llll___3___////True",
          "2/llll___3___////False",
          "2/llll___1___////False",
          "0/llll___4___////True",
          kA,
          "--------i--------0/3",
          "--------i--------0/1/---3",
          "--------i--------1/0/---1",
          "--------i--------2/2/---0",
          kS + "1",
          "3/data/1",
          kS + "1",
          "1/data/1",
          kS + "1",
          "0/data/1",
          "0/vvvvvv/0index_Next2index_Next_Last",
          "index_Next0",
          "index_Next_Last2",
          "index_A2"};
}

// Stuck at [2, 5], the walk goes left to node 1 at [2, 4] and down to node 0 at [4, 4]; from there
// the ordinary move left to [4, 2] completes the level.
TEST(SlideSolver, DetourOfTwoSlides) {
  SolverRun r(kHook);
  r.Start();
  ExpectLog(r.log, Join({HookHead(),
                         HookTree(),
                         {"1index_Lui_Node1", "1+0+", "eeee1", "list_Duong_Success____P_____1",
                          "eeee0", "list_Duong_Success____P_____0", "list_Duong_Success____P_____2",
                          "Het Duong", "BB0/2"},
                         Grid({{2, "0-0-0-0-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"},
                               {3, "0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"},
                               {4, "0-0-1-1-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"}})}));
  EXPECT_EQ(r.a->list_Chen_Logic, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(r.Hint(),
            (std::vector<std::pair<int, int>>{{4, 4}, {2, 4}, {2, 5}, {2, 4}, {4, 4}, {4, 2}}));
}

// With a read-back cap of 1 the detour is its target alone, painted straight from the stuck
// cell: the column of [2, 5] down to row 4 is painted, tiles or not.
TEST(SlideSolver, ReadBackCapOfOne) {
  SolverRun r(kHook, {.readback = 1});
  r.Start();
  ExpectLog(r.log, Join({HookHead(),
                         HookTree(),
                         {">>>>>>>>>>>>>>Tran Bo Nho Lui In Duong", "0+", "eeee0",
                          "list_Duong_Success____P_____0", "list_Duong_Success____P_____2",
                          "Het Duong", "BB0/2"},
                         Grid({{2, "0-0-0-0-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"},
                               {3, "0-0-0-0-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"},
                               {4, "0-0-1-1-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"}})}));
  // The path jumps from [2, 5] to [4, 4], which is not a slide. The rows differ, so the paint
  // follows column 5, and [3, 5] and [4, 5] become 1 with no tile on them.
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{4, 4}, {2, 4}, {2, 5}, {4, 4}, {4, 2}}));
}

// A tree cap of 1 builds no tree: nothing matches, the detour is empty and the walk stays stuck
// at [2, 5] until its own cap.
TEST(SlideSolver, TreeCapOfOne) {
  // Passes 1 and 2 make the two moves, passes 3 and 4 are stuck and pass 5 meets the cap, so the
  // block without a tree appears twice.
  SolverRun r(kHook, {.tree = 1, .walk = 5});
  r.Start();
  const Lines noTree = {kW, ">>>>>>>>>>>>>>Tran Bo Nho Set_List_Cay_Nhi_Phan_Di_Den", kA,
                        "index_Next0", "index_Next_Last0"};
  ExpectLog(r.log, Join({HookHead(),
                         noTree,
                         {"Het Duong", "BB0/2", "CP0/2"},
                         noTree,
                         {">>>>>>>>>>>>>>Tran Bo Nho Tim Duong"},
                         Grid({{2, "0-0-0-0-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"},
                               {3, "0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"},
                               {4, "0-0-2-2-1-0-0-0-0-0-0-0-0-0-0-0-0-0-"}})}));
  EXPECT_TRUE(r.a->list_Chen_Logic.empty());
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{4, 4}, {2, 4}, {2, 5}}));
}

// The start [5, 5] with one tile above, one below and one to its left: up, then down across the
// start, and no slide reaches the left tile any more. Every stuck iteration finds no target, and
// from the second on each repeats the one before, up to the walk's cap.
TEST(SlideSolver, UnmatchedTreeLeavesTheWalkStuck) {
  // Passes 1 and 2 go up to node 1 and, silently, down to node 2. Passes 3 to 7 are stuck, the
  // last four with identical lines, and pass 8 meets the cap.
  SolverRun r({{5, 5}, {4, 5}, {6, 5}, {5, 4}}, {.walk = 8});
  r.Start();
  // Nodes 1 and 2 lead only to each other, so the tree from node 2 cannot hold 0 or 3 and the
  // remaining couple 0/3 finds no match.
  const Lines tree = {kW,
                      "1/llll___1___////False",
                      "1/llll___1___////False",
                      "2/llll___2___////True",
                      kA,
                      "--------i--------0/2",
                      "--------i--------0/1/---2",
                      kS + "1",
                      "2/data/1",
                      kS + "1",
                      "1/data/1",
                      "index_Next0",
                      "index_Next_Last0"};
  const Lines again = Join({{"Het Duong", "BB0/3", "CP0/3"}, tree});
  const std::string col = "0-0-0-0-0-1-0-0-0-0-0-0-0-0-0-0-0-0-";
  ExpectLog(
      r.log,
      Join({Grid({{4, col}, {5, "0-0-0-0-1-1-0-0-0-0-0-0-0-0-0-0-0-0-"}, {6, col}}),
            {kHyphens, "list_Danh_So1", "list_Danh_So3", "list_Danh_So2", "list_Danh_So1",
             "list_Danh_So_E0", "count_ThuatToan4", "list_Danh_So_CKKK0", "CO DUONG DI"},
            Grid({{4, "0-0-0-0-0-2-0-0-0-0-0-0-0-0-0-0-0-0-"},
                  {5, "0-0-0-0-2-2-0-0-0-0-0-0-0-0-0-0-0-0-"},
                  {6, "0-0-0-0-0-2-0-0-0-0-0-0-0-0-0-0-0-0-"}}),
            {kHyphens, "SLLLL4", "0/1-2-3-", "1/2-", "2/1-", "3/0-",
             "list_Duong_Success____P_____1", "Het Duong", "BB0/1", "BB0/2", "BB0/3", "CP0/3"},
            tree,
            again,
            again,
            again,
            again,
            {">>>>>>>>>>>>>>Tran Bo Nho Tim Duong"},
            Grid({{4, col}, {5, "0-0-0-0-2-1-0-0-0-0-0-0-0-0-0-0-0-0-"}, {6, col}})}));
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{5, 5}, {4, 5}, {6, 5}}));
}

SlideTile Tile(float x, float y) {
  SlideTile t;
  t.x = x;
  t.y = y;
  return t;
}

TEST(SlideSolver, RejectedLevelsLogOneLineAndRunNothing) {
  struct Case {
    std::vector<SlideTile> tiles;
    float levelX;
    std::string line;
  };
  // Rows and columns run from 0 to 17, so x = 9.5 (column 18) and y = -9.5 (row 18) fall just
  // outside. In the last case the level's shift of 1 moves tile 0's world cell but not its local
  // one.
  const Case cases[] = {
      {{}, 0, "Algorithm: the level object has no tiles"},
      {{Tile(0.5f, 0), Tile(9.5f, 0)},
       0,
       "Algorithm: tile 1 at (9.5, 0) maps to cell [9, 18], outside the 18 x 18 grid"},
      {{Tile(0.5f, 0), Tile(0.5f, -9.5f)},
       0,
       "Algorithm: tile 1 at (0.5, -9.5) maps to cell [18, 9], outside the 18 x 18 grid"},
      {{Tile(0.5f, 0), Tile(1.5f, 0)},
       1,
       "Algorithm: tile 0's world position (1.5, 0) gives cell [9, 10] but its local position "
       "gives [9, 9]"},
  };
  for (const auto& c : cases) {
    Lines log;
    Algorithm a([&](std::string_view l) { log.emplace_back(l); });
    a.transBtn.level.tiles = c.tiles;
    a.transBtn.level.x = c.levelX;
    a.dLevel.Hint = {{1, 2}};
    a.number_ThuatToan = a.number_ThuatToan_TimDuong = 100;
    a.number_ThuatToan_List_Cay_Nhi_Phan = a.number_ThuatToan_Lui = 100;
    a.Start();
    EXPECT_EQ(log, Lines{c.line});
    // The preset path survives and no handler is attached, because rejection comes before every
    // other step of Start.
    EXPECT_EQ(a.dLevel.Hint.size(), 1u);
    EXPECT_TRUE(a.btn_Creat_Hint.onClick.empty());
  }
}

TEST(SlideSolver, HandPickedPathReplacesTheWalk) {
  SolverRun r(kRow);
  r.Start();
  // These are tile numbers, not node numbers: 1 is the middle tile, on which no slide ends. A tile
  // may come twice, and the steps need not be slides.
  r.a->list_Hint_Creat = {2, 1, 0, 1};
  r.a->btn_Creat_Hint.Click();
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{5, 5}, {5, 4}, {5, 3}, {5, 4}}));
  EXPECT_EQ(r.a->dLevel.design, (DLevel::Info{5, 4}));

  r.a->list_Hint_Creat.clear();
  r.a->btn_Creat_Hint.Click();
  EXPECT_TRUE(r.a->dLevel.Hint.empty());

  size_t lines = r.log.size();
  // Tiles run from 0 to 2, so 3 is the first bad number. The whole pick is refused with one log
  // line and the path set below stays, although tile 0 is a valid choice.
  r.a->list_Hint_Creat = {0, 3};
  r.a->dLevel.Hint = {{1, 1}};
  r.a->btn_Creat_Hint.Click();
  EXPECT_EQ(r.Hint(), (std::vector<std::pair<int, int>>{{1, 1}}));
  ASSERT_EQ(r.log.size(), lines + 1);
  EXPECT_EQ(r.log.back(), "Creat_Hint_Bang_Tay: tile 3 is not a tile of the level");
}

TEST(SlideSolver, SegmentHelpers) {
  Algorithm a([](std::string_view) {});
  a.InputMath[5][3] = 2;
  // Rows differ: the start's column is examined, whatever the end's column.
  EXPECT_TRUE(a.Check_1({7, 3}, {4, 9}));
  // Column 4 holds no 2 in rows 4 to 7; the 2 at [5, 3] lies in the end's column and does not
  // count.
  EXPECT_FALSE(a.Check_1({7, 4}, {4, 3}));
  EXPECT_TRUE(a.Check_1({5, 1}, {5, 3}));
  EXPECT_FALSE(a.Check_1({5, 3}, {5, 3}));
  a.Gan_1({5, 3}, {5, 3});
  EXPECT_EQ(a.InputMath[5][3], 2);
  a.Gan_1({7, 3}, {4, 9});
  for (int i = 4; i <= 7; ++i) EXPECT_EQ(a.InputMath[i][3], 1);
  EXPECT_EQ(a.InputMath[4][9], 0);

  a.Gan_2({5, 5}, {5, 2}, 3);  // right, but the end lies to the left: nothing
  EXPECT_EQ(a.InputMath[5][4], 0);
  a.Gan_2({5, 5}, {5, 2}, 4);
  for (int j = 2; j <= 5; ++j) EXPECT_EQ(a.InputMath[5][j], 2);

  // A slide over cells of 2 alone ends where it started unless isNotDuongDi; the edge reads 0.
  Algorithm b([](std::string_view) {});
  b.InputMath[0][1] = b.InputMath[0][2] = 2;
  EXPECT_EQ(b.Check_Last_Right(0, 1, false), (Algorithm::Info{0, 1}));
  EXPECT_FALSE(b.check_Value_1);
  EXPECT_EQ(b.Check_Last_Right(0, 1, true), (Algorithm::Info{0, 2}));
  b.InputMath[0][0] = 1;
  EXPECT_EQ(b.Check_Last_Up(0, 0, true), (Algorithm::Info{0, 0}));
  // Passes the 2 at [0, 1], meets the 1 at [0, 0] and stops at the edge, so the slide is
  // productive without the flag.
  EXPECT_EQ(b.Check_Last_Lerp(0, 2, false), (Algorithm::Info{0, 0}));
  EXPECT_TRUE(b.check_Value_1);

  // Both 4 and 9 are shared, and 9 is expected although 4 comes first in the first list. With
  // nothing shared the result is -1, which cannot be mistaken for a position in list_Point_So.
  EXPECT_EQ(a.SoSanh_2ListInt({4, 7, 9}, {9, 4}), 9);
  EXPECT_EQ(a.SoSanh_2ListInt({1, 2}, {3}), -1);
}

}  // namespace
}  // namespace sp
