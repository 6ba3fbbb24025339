#include "solvers/exact_slide.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "levels/pack_loader.h"

namespace sp {
namespace {

SlideBoard Board(const std::vector<Cell>& cells) {
  SlideBoard b;
  for (Cell c : cells) b.grid.Set(c, 1);
  b.start = cells[0];
  return b;
}

// Every state (pet cell, painted tiles) the slide rule reaches, with the fewest swipes still
// needed from each; the first path of fewest swipes in direction order (up, down, left, right),
// or none when the board cannot be finished.
struct BruteForce {
  int swipes = -1;
  std::vector<Cell> firstPath;
};
BruteForce BruteForceFirstPath(const SlideBoard& b) {
  std::map<std::pair<int, int>, int> id;
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      if (b.grid.v[i][j]) id[{i, j}] = int(id.size());
    }
  }
  std::vector<Cell> cellOf(id.size());
  for (auto& [c, k] : id) cellOf[k] = {c.first, c.second};
  const uint32_t all = (1u << id.size()) - 1;
  using State = std::pair<int, uint32_t>;  // cell id, painted
  auto next = [&](State s, int dir) -> std::optional<State> {
    const std::vector<Cell> cells = SwipeCells(b.grid, cellOf[s.first], Dir(dir));
    if (cells.empty()) return std::nullopt;
    for (Cell c : cells) s.second |= 1u << id[{c.i, c.j}];
    s.first = id[{cells.back().i, cells.back().j}];
    return s;
  };
  const int start = id[{b.start.i, b.start.j}];
  std::vector<State> states{{start, 1u << start}};
  std::set<State> seen{states[0]};
  for (size_t q = 0; q < states.size(); ++q) {
    for (int dir = kUp; dir <= kRight; ++dir) {
      if (auto n = next(states[q], dir); n && seen.insert(*n).second) states.push_back(*n);
    }
  }
  std::map<State, int> left;  // fewest swipes to paint the rest, by relaxation
  for (State s : states) {
    if (s.second == all) left[s] = 0;
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (State s : states) {
      for (int dir = kUp; dir <= kRight; ++dir) {
        auto n = next(s, dir);
        if (!n || !left.count(*n)) continue;
        if (!left.count(s) || left[*n] + 1 < left[s]) left[s] = left[*n] + 1, changed = true;
      }
    }
  }
  BruteForce out;
  if (!left.count(states[0])) return out;
  out.swipes = left[states[0]];
  State at = states[0];
  out.firstPath.push_back(b.start);
  while (left[at] > 0) {
    for (int dir = kUp; dir <= kRight; ++dir) {
      auto n = next(at, dir);
      if (n && left.count(*n) && left[*n] == left[at] - 1) {
        at = *n;
        break;
      }
    }
    out.firstPath.push_back(cellOf[at.first]);
  }
  return out;
}

// Breadth first over (pet cell, painted tiles) with the game's slide rule.
int BruteForceSwipes(const SlideBoard& b) {
  std::map<std::pair<int, int>, int> id;
  for (int i = 0; i < kGridSize; ++i) {
    for (int j = 0; j < kGridSize; ++j) {
      if (b.grid.v[i][j]) id[{i, j}] = int(id.size());
    }
  }
  uint32_t all = (1u << id.size()) - 1;
  using State = std::pair<uint32_t, uint32_t>;  // cell id, painted
  std::map<State, int> dist;
  std::vector<State> queue{{id[{b.start.i, b.start.j}], 1u << id[{b.start.i, b.start.j}]}};
  dist[queue[0]] = 0;
  std::vector<Cell> cellOf(id.size());
  for (auto& [c, k] : id) cellOf[k] = {c.first, c.second};
  for (size_t q = 0; q < queue.size(); ++q) {
    auto [at, painted] = queue[q];
    if (painted == all) return dist[queue[q]];
    for (Dir d : kSwipeDirs) {
      const std::vector<Cell> cells = SwipeCells(b.grid, cellOf[at], d);
      if (cells.empty()) continue;
      uint32_t p = painted;
      for (Cell c : cells) p |= 1u << id[{c.i, c.j}];
      State s{uint32_t(id[{cells.back().i, cells.back().j}]), p};
      if (dist.emplace(s, dist[queue[q]] + 1).second) queue.push_back(s);
    }
  }
  return -1;
}

// Plays the path with Swipe from the start: every step is one swipe that ends where the path
// says, and the last collects every star. The state reached, or nothing when a step fails.
std::optional<SlideState> PlayPath(const Grid& tiles, const std::vector<Cell>& path) {
  if (path.empty()) return std::nullopt;
  SlideState s = StartState(path[0]);
  for (size_t k = 1; k < path.size(); ++k) {
    const Cell from = path[k - 1], to = path[k];
    if (from.i != to.i && from.j != to.j) return std::nullopt;
    s = Swipe(tiles, s, StepDir(from, to));
    if (!(s.pet == to) || s.swipes != int32_t(k)) return std::nullopt;
  }
  return s;
}

bool PathCollectsEverything(const SlideBoard& b, const std::vector<Cell>& path) {
  if (path.empty() || !(path[0] == b.start)) return false;
  const std::optional<SlideState> end = PlayPath(b.grid, path);
  return end && AllCollected(b.grid, *end);
}

TEST(ExactSlide, SmallCases) {
  auto one = SolveExactSlide(Board({{5, 5}}));
  EXPECT_EQ(one.status, ExactSlideResult::Status::Solved);
  EXPECT_EQ(one.swipes, 0);

  // The layout the specified walk strands itself on: up, down, and the left tile is lost.
  auto cross = SolveExactSlide(Board({{5, 5}, {4, 5}, {6, 5}, {5, 4}}));
  ASSERT_EQ(cross.status, ExactSlideResult::Status::Solved);
  EXPECT_EQ(cross.swipes, 4);
  EXPECT_EQ(cross.path.front(), (Cell{5, 5}));
  EXPECT_EQ(cross.path[1], (Cell{5, 4}));
  EXPECT_GT(cross.trapMoves, 0);

  auto alone = Board({{5, 3}, {7, 7}});
  EXPECT_FALSE(EveryTilePaintable(alone));
  EXPECT_EQ(SolveExactSlide(alone).status, ExactSlideResult::Status::Unsolvable);
}

TEST(ExactSlide, MatchesBruteForceOnSmallBoards) {
  std::mt19937 rng(7);
  int solvable = 0, trapped = 0;
  for (int k = 0; k < 400; ++k) {
    int size = 3 + int(rng() % 11);
    std::set<std::pair<int, int>> in;
    std::vector<Cell> cells{{3 + int(rng() % 8), 3 + int(rng() % 8)}};
    in.insert({cells[0].i, cells[0].j});
    while (int(cells.size()) < size) {
      Cell c = cells[rng() % cells.size()];
      int d = rng() % 4;
      c = {c.i + (d == 0) - (d == 1), c.j + (d == 2) - (d == 3)};
      if (c.i < 1 || c.i > 16 || c.j < 1 || c.j > 16 || !in.insert({c.i, c.j}).second) continue;
      cells.push_back(c);
    }
    std::swap(cells[0], cells[rng() % cells.size()]);
    SlideBoard b = Board(cells);
    int want = BruteForceSwipes(b);
    auto got = SolveExactSlide(b);
    if (want < 0) {
      EXPECT_EQ(got.status, ExactSlideResult::Status::Unsolvable) << "board " << k;
      if (EveryTilePaintable(b)) ++trapped;  // only the search can tell
      continue;
    }
    ++solvable;
    ASSERT_EQ(got.status, ExactSlideResult::Status::Solved) << "board " << k;
    EXPECT_EQ(got.swipes, want) << "board " << k;
    EXPECT_TRUE(PathCollectsEverything(b, got.path)) << "board " << k;
    EXPECT_EQ(int(got.path.size()), got.swipes + 1);
    // Of all the paths that short, always the first in direction order.
    BruteForce first = BruteForceFirstPath(b);
    EXPECT_EQ(first.swipes, want) << "board " << k;
    EXPECT_EQ(got.path, first.firstPath) << "board " << k;
  }
  EXPECT_GT(solvable, 100);
  EXPECT_GT(trapped, 0);
}

// Boards laid along random slides that each stop before a cell kept empty: always solvable,
// and the family where the bound has the most to do.
TEST(ExactSlide, MatchesBruteForceOnTrails) {
  std::mt19937 rng(11);
  for (int k = 0; k < 60; ++k) {
    SlideBoard b;
    std::set<std::pair<int, int>> blocked;
    Cell at{8, 8};
    b.grid.Set(at, 1);
    b.start = at;
    int tiles = 1;
    for (int guard = 0; guard < 500 && tiles < 16 + k % 9; ++guard) {
      int d = rng() % 4, len = 1 + rng() % 4;
      int di = (d == 1) - (d == 0), dj = (d == 3) - (d == 2);
      Cell end{at.i + di * len, at.j + dj * len};
      Cell stop{end.i + di, end.j + dj};
      bool fits = stop.i >= 1 && stop.i <= 16 && stop.j >= 1 && stop.j <= 16 && !b.grid.At(stop);
      for (int s = 1; s <= len && fits; ++s) fits = !blocked.count({at.i + di * s, at.j + dj * s});
      if (!fits) continue;
      for (int s = 1; s <= len; ++s) {
        Cell c{at.i + di * s, at.j + dj * s};
        tiles += !b.grid.At(c);
        b.grid.Set(c, 1);
      }
      blocked.insert({stop.i, stop.j});
      at = end;
    }
    auto got = SolveExactSlide(b);
    ASSERT_EQ(got.status, ExactSlideResult::Status::Solved) << "trail " << k;
    EXPECT_EQ(got.swipes, BruteForceSwipes(b)) << "trail " << k;
    EXPECT_TRUE(PathCollectsEverything(b, got.path)) << "trail " << k;
    EXPECT_EQ(got.path, BruteForceFirstPath(b).firstPath) << "trail " << k;
  }
}

// Rows of a board: '#' a tile, 'S' the start, '.' none; row 0 is grid row 2.
SlideBoard Picture(const std::vector<const char*>& rows) {
  SlideBoard b;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (int j = 0; rows[i][j]; ++j) {
      Cell c{int(i) + 2, j};
      if (rows[i][j] != '.') b.grid.Set(c, 1);
      if (rows[i][j] == 'S') b.start = c;
    }
  }
  return b;
}

// 70-tile trails that the first, smaller tables of the bound do not settle, so the search goes on
// to the larger ones; the fewest swipes are those a plain search (without the tables) found.
TEST(ExactSlide, LargerTablesKeepTheFewestSwipes) {
  struct Case {
    std::vector<const char*> rows;
    int swipes;
  };
  const Case cases[] = {
      {{"......####S#......", "....###..#.#......", "....###..####.....", ".....######.#.....",
        ".....#....#.#.....", ".....########.....", ".....#..#.........", "....##..#.........",
        "....#.#####.......", "....###.###.......", ".....###..........", "....##.###........",
        "....#..#.#........", "....######........"},
       37},
      {{"..................", ".........####.....", "....###.##..#.....", "....#.###...#.....",
        "....###..####.....", "....#....#.#......", "....#.######......", "....###....#......",
        ".......#####......", "....##.#..###.....", "....#######.#.....", ".....###S##.......",
        ".....######.......", "....###..........."},
       40},
  };
  for (const auto& c : cases) {
    SlideBoard b = Picture(c.rows);
    auto got = SolveExactSlide(b);
    ASSERT_EQ(got.status, ExactSlideResult::Status::Solved);
    EXPECT_EQ(got.swipes, c.swipes);
    EXPECT_TRUE(PathCollectsEverything(b, got.path));
    EXPECT_LE(got.rootBound, got.swipes);
  }
}

// Boards with several paths of the fewest swipes, on which the search reaches the goal by
// another path than the first in direction order: the path returned is still the first.
TEST(ExactSlide, ReturnsTheFirstOfTheShortestPaths) {
  const std::vector<const char*> boards[] = {
      {"..#####...........", "..#.#.............", "..####............", "....#####.........",
       "....##..#.........", ".....####.........", "........S.........", "........#........."},
      {"..................", "..................", "..................", "..................",
       "..................", "....#.............", "....####S.........", "....#.............",
       "...##.............", "..##..............", "..##..............", "..###.............",
       "..###............."},
  };
  for (const auto& rows : boards) {
    SlideBoard b = Picture(rows);
    auto got = SolveExactSlide(b);
    BruteForce want = BruteForceFirstPath(b);
    ASSERT_EQ(got.status, ExactSlideResult::Status::Solved);
    EXPECT_EQ(got.swipes, want.swipes);
    EXPECT_EQ(got.path, want.firstPath);
  }
}

TEST(ExactSlide, GivesUpAtItsStateLimit) {
  std::vector<Cell> cells;
  for (int i = 2; i <= 9; ++i) {
    for (int j = 2; j <= 9; ++j) {
      if ((i * 7 + j * 3) % 5) cells.push_back({i, j});
    }
  }
  auto r = SolveExactSlide(Board(cells), {.maxStates = 5});
  EXPECT_NE(r.status, ExactSlideResult::Status::Solved);
}

// A game in play: the stars collected so far no longer need collecting. Level 7 of the main
// pack, the first with a one-way trap, is winnable from its start; Right first leaves a star no
// slide can reach, which the search proves; a budget too small to settle the start proves
// nothing.
TEST(ProveStarsLeft, ProvesTheTrapOfLevel7AndNothingOfAWinnableStart) {
  std::string error;
  auto pack = LoadSlidePack("content/levels/main.json", &error);
  ASSERT_TRUE(pack) << error;
  std::vector<TilePosition> tiles;
  for (const auto& p : pack->data.list_Design_Map[6].list) tiles.push_back({p.x, p.y});
  SlideBoard board = BoardFromTiles(tiles);
  EXPECT_EQ(ProveStarsLeft(board, 250'000), StarsLeft::Collectable);
  EXPECT_EQ(ProveStarsLeft(board, 1), StarsLeft::Unknown);

  const SlideState right = Swipe(board.grid, StartState(board.start), kRight);
  ASSERT_EQ(right.swipes, 1);
  SlideBoard after = board;
  after.collected = right.collected;
  after.start = right.pet;
  EXPECT_EQ(ProveStarsLeft(after, 250'000), StarsLeft::Stuck);

  // Every star collected but one on the pet's own row, a slide away: collectable in one swipe.
  SlideBoard row = Board({{5, 3}, {5, 4}, {5, 5}});
  row.collected.Set({5, 4}, 1);
  EXPECT_EQ(SolveExactSlide(row).swipes, 1);
  EXPECT_EQ(ProveStarsLeft(row, 10), StarsLeft::Collectable);
}

// Over every level of the main pack: the designed path, swiped from the start, wins; the exact
// solver's path, swiped the same way, wins in the swipes the solver counts.
TEST(SlideState, MainPackPathsWinWithSwipe) {
  std::string error;
  auto pack = LoadSlidePack("content/levels/main.json", &error);
  ASSERT_TRUE(pack) << error;
  const D_Map_Hint& d = pack->data;
  ASSERT_EQ(d.list_Design_Map.size(), 80u);
  for (size_t k = 0; k < d.list_Design_Map.size(); ++k) {
    SCOPED_TRACE("level " + std::to_string(k + 1));
    ASSERT_EQ(pack->levelFaults[k], "");
    std::vector<TilePosition> positions;
    for (const auto& p : d.list_Design_Map[k].list) positions.push_back({p.x, p.y});
    const SlideBoard board = BoardFromTiles(positions);
    std::vector<Cell> designed;
    for (const auto& c : d.list_Design_Hint[k].list) designed.push_back({c.i, c.j});
    ASSERT_FALSE(designed.empty());
    EXPECT_EQ(designed[0], board.start);
    const std::optional<SlideState> played = PlayPath(board.grid, designed);
    ASSERT_TRUE(played);
    EXPECT_TRUE(AllCollected(board.grid, *played));

    const ExactSlideResult best = SolveExactSlide(board);
    ASSERT_EQ(best.status, ExactSlideResult::Status::Solved);
    const std::optional<SlideState> replayed = PlayPath(board.grid, best.path);
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->swipes, best.swipes);
    EXPECT_TRUE(AllCollected(board.grid, *replayed));
    EXPECT_LE(best.swipes, played->swipes);
  }
}

}  // namespace
}  // namespace sp
