#include "tools/level_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>

#include "levels/curve_rules.h"
#include "solvers/slide_solver.h"
#include "solvers/text.h"

namespace sp {

namespace {

constexpr int kTutorialSwipes = 4;  // the tutorial overlay has four steps

SlideBoard BoardOf(const std::vector<Cell>& tiles) {
  SlideBoard b;
  for (Cell c : tiles) b.grid.Set(c, 1);
  b.start = tiles[0];
  return b;
}

std::optional<GeneratedLevel> Solve(const std::vector<Cell>& tiles, LayoutStyle style) {
  ExactSlideResult r = SolveExactSlide(BoardOf(tiles));
  if (r.status != ExactSlideResult::Status::Solved) return std::nullopt;
  GeneratedLevel g;
  g.tiles = tiles;
  g.path = r.path;
  g.style = style;
  g.swipes = r.swipes;
  g.trapMoves = r.trapMoves;
  g.rating = Rating(r);
  g.cameraSize = CameraSizeFor(tiles);
  return g;
}

// The same cells and start make the same level, whatever order the tiles come in.
std::vector<int32_t> Shape(const std::vector<Cell>& tiles) {
  std::vector<int32_t> key{tiles[0].i * 18 + tiles[0].j};
  for (Cell c : tiles) key.push_back(c.i * 18 + c.j);
  std::sort(key.begin() + 1, key.end());
  return key;
}

// Tiles aimed at for level `level` after the plan: from kCurveFirstTiles up to 56, growing a
// little faster late on. std::pow is not correctly rounded everywhere, but no level's value
// comes within 0.005 of a rounding boundary, far beyond any library's error, so the count is the
// same on every platform.
constexpr int kCurveFirstTiles = 16;
int TargetTiles(int level, int first, int levels) {
  double t = levels > first ? double(level - first) / (levels - first) : 0;
  return kCurveFirstTiles + int(std::lround((56 - kCurveFirstTiles) * std::pow(t, 1.15)));
}

// The order candidates and levels are ranked in: by rating, then fewest swipes, then the layout
// itself, so no two distinct layouts tie and the ranking never depends on the order they came in.
bool Easier(const GeneratedLevel& a, const GeneratedLevel& b) {
  const int32_t ra = RatingTenths(a), rb = RatingTenths(b);
  if (ra != rb) return ra < rb;
  if (a.swipes != b.swipes) return a.swipes < b.swipes;
  return Shape(a.tiles) < Shape(b.tiles);
}

std::vector<double> Ratings(const std::vector<GeneratedLevel>& levels) {
  std::vector<double> r;
  for (const auto& g : levels) r.push_back(g.rating);
  return r;
}

bool Fits(const GeneratedLevel& g, const LevelPlanRow& row) {
  const int32_t tiles = int32_t(g.tiles.size());
  return tiles >= row.minTiles && tiles <= row.maxTiles && g.trapMoves >= row.minTraps &&
         g.trapMoves <= row.maxTraps && g.swipes >= row.minSwipes &&
         ShowsIdea(g.tiles, g.path, row.idea);
}

GeneratedLevel Tutorial(Random& rng) {
  for (int attempt = 0; attempt < 100000; ++attempt) {
    std::vector<Cell> tiles = RandomLayout(rng, LayoutStyle::Trail, rng.Between(5, 7));
    auto g = Solve(tiles, LayoutStyle::Trail);
    if (g && g->swipes == kTutorialSwipes && g->trapMoves == 0) return *g;
  }
  throw std::runtime_error("no tutorial level of four swipes found");
}

constexpr LevelPlanRow kEarlyPlan[] = {
    // tiles    traps  swipes  idea
    {7, 9, 0, 0, 4, LevelIdea::StopsAtGap},          // 2
    {8, 10, 0, 0, 5, LevelIdea::StopsAtGap},         // 3
    {9, 11, 0, 0, 5, LevelIdea::CrossesCollected},   // 4
    {10, 12, 0, 0, 6, LevelIdea::CrossesCollected},  // 5
    {10, 13, 0, 0, 6, LevelIdea::CrossesCollected},  // 6
    {10, 14, 1, 2, 6, LevelIdea::OneWayTrap},        // 7
    {11, 15, 1, 3, 6, LevelIdea::OneWayTrap},        // 8
    {12, 16, 4, 6, 7, LevelIdea::TwoTraps},          // 9
    {12, 17, 4, 6, 7, LevelIdea::TwoTraps},          // 10
    {14, 19, 0, 4, 7, LevelIdea::LongSlide},         // 11
    {15, 20, 0, 4, 8, LevelIdea::LongSlide},         // 12
};

}  // namespace

std::string_view IdeaName(LevelIdea idea) {
  switch (idea) {
    case LevelIdea::None:
      break;
    case LevelIdea::StopsAtGap:
      return "stops at a gap";
    case LevelIdea::CrossesCollected:
      return "crosses collected tiles";
    case LevelIdea::OneWayTrap:
      return "one-way trap";
    case LevelIdea::TwoTraps:
      return "two one-way traps";
    case LevelIdea::LongSlide:
      return "long slide";
  }
  return "";
}

std::span<const LevelPlanRow> EarlyLevelPlan() {
  return kEarlyPlan;
}

bool ShowsIdea(const std::vector<Cell>& tiles, const std::vector<Cell>& path, LevelIdea idea) {
  if (idea == LevelIdea::None || idea == LevelIdea::OneWayTrap || idea == LevelIdea::TwoTraps)
    return true;  // traps: counted by the solver
  Grid board, collected;
  for (Cell c : tiles) board.Set(c, 1);
  if (path.empty()) return false;
  collected.Set(path[0], 1);
  for (size_t k = 1; k < path.size(); ++k) {
    const Cell a = path[k - 1], b = path[k];
    const int32_t di = (b.i > a.i) - (b.i < a.i), dj = (b.j > a.j) - (b.j < a.j);
    const int32_t length = std::abs(b.i - a.i) + std::abs(b.j - a.j);
    if (idea == LevelIdea::LongSlide && length >= kLongSlideCells) return true;
    if (idea == LevelIdea::StopsAtGap) {
      // The cell past the stop is empty, and a tile lies further along the same line.
      for (Cell c{b.i + 2 * di, b.j + 2 * dj};
           c.i >= 0 && c.j >= 0 && c.i < kGridSize && c.j < kGridSize; c = {c.i + di, c.j + dj}) {
        if (board.At(c) != 0) return true;
      }
    }
    for (Cell c = a; !(c == b);) {
      c = {c.i + di, c.j + dj};
      if (idea == LevelIdea::CrossesCollected && !(c == b) && collected.At(c) != 0) return true;
      collected.Set(c, 1);
    }
  }
  return false;
}

int32_t RatingTenths(const GeneratedLevel& g) {
  return int32_t(std::lround(g.rating * 10));
}

double Rating(const ExactSlideResult& r) {
  double v = r.swipes + 2.5 * r.trapMoves + 0.1 * r.tiles;
  return std::round(v * 10) / 10;
}

int32_t SpecifiedSolverSwipes(const std::vector<Cell>& tiles, const SolverCaps& caps) {
  Algorithm a([](std::string_view) {});
  for (Cell c : tiles) {
    SlideTile t;
    t.x = CellX(c);
    t.y = CellY(c);
    a.transBtn.level.tiles.push_back(t);
  }
  a.number_ThuatToan = caps.numbering;
  a.number_ThuatToan_TimDuong = caps.walk;
  a.number_ThuatToan_List_Cay_Nhi_Phan = caps.tree;
  a.number_ThuatToan_Lui = caps.readback;
  a.Start();
  if (a.list_Duong_Success.empty() || !a.list_Couple.empty()) return -1;
  int32_t swipes = 0;
  for (size_t k = 1; k < a.dLevel.Hint.size(); ++k)
    swipes += !(a.dLevel.Hint[k] == a.dLevel.Hint[k - 1]);
  return swipes;
}

std::vector<GeneratedLevel> GeneratePack(const GeneratorOptions& o) {
  Random rng(o.seed);
  std::set<std::vector<int32_t>> used;
  std::vector<GeneratedLevel> levels;
  if (o.levels < 1) return levels;
  levels.push_back(Tutorial(rng));
  used.insert(Shape(levels[0].tiles));
  if (o.progress) o.progress(1);
  const double tutorial = levels[0].rating;

  // The plan's levels: each from every shape style in turn, until enough candidates fit its row,
  // rate no lower than the level before and keep the curve; the easiest is taken.
  const int planned = std::min<int>(o.levels, 1 + int(std::size(kEarlyPlan)));
  for (int level = 2; level <= planned; ++level) {
    const LevelPlanRow& row = kEarlyPlan[level - 2];
    const double floor = CurveFloor(Ratings(levels), size_t(level - 1));
    std::vector<GeneratedLevel> candidates;
    for (int attempt = 0; int(candidates.size()) < o.candidates && attempt < 40000; ++attempt) {
      LayoutStyle style = kLayoutStyles[size_t(attempt) % std::size(kLayoutStyles)];
      std::vector<Cell> layout = RandomLayout(rng, style, rng.Between(row.minTiles, row.maxTiles));
      // The row's tile range first: it needs no solving.
      const int32_t tiles = int32_t(layout.size());
      if (tiles < 3 || tiles < row.minTiles || tiles > row.maxTiles || used.count(Shape(layout)))
        continue;
      auto g = Solve(layout, style);
      if (!g || g->rating < std::max(floor, levels.back().rating) || g->rating <= tutorial ||
          !Fits(*g, row))
        continue;
      g->idea = row.idea;
      used.insert(Shape(layout));  // a repeat among the candidates is no new candidate
      candidates.push_back(std::move(*g));
    }
    if (candidates.empty())
      throw std::runtime_error(Cat("no layout fits the plan's row of level ", level));
    levels.push_back(*std::min_element(candidates.begin(), candidates.end(), Easier));
    if (o.progress) o.progress(level);
  }

  // The rest rise from where the plan ends: no easier than the hardest of its last levels, nor
  // fewer swipes than its last row asks for, so once they are ordered by rating the curve holds
  // where the two parts meet.
  double floor = 0;
  for (int k = std::max(0, planned - kCurveWindow); k < planned; ++k)
    floor = std::max(floor, levels[size_t(k)].rating);
  const int32_t minSwipes = planned > 1 ? kEarlyPlan[planned - 2].minSwipes : 0;
  for (int level = planned + 1; level <= o.levels; ++level) {
    int target = TargetTiles(level, planned + 1, o.levels);
    // Half the candidates from this level's shape style where it yields solvable layouts (the
    // styles take turns), the rest from trails, which always do.
    LayoutStyle preferred = kLayoutStyles[level % std::size(kLayoutStyles)];
    std::vector<GeneratedLevel> candidates;
    for (int attempt = 0; int(candidates.size()) < o.candidates && attempt < 4000; ++attempt) {
      bool own = attempt < 300 && int(candidates.size()) < o.candidates / 2;
      LayoutStyle style = own ? preferred : LayoutStyle::Trail;
      int tiles = target + rng.Between(-target / 8, target / 8);
      std::vector<Cell> layout = RandomLayout(rng, style, tiles);
      if (layout.size() < 3 || used.count(Shape(layout))) continue;
      auto g = Solve(layout, style);
      if (g && g->rating > tutorial && g->rating >= floor && g->swipes >= minSwipes) {
        used.insert(Shape(layout));
        candidates.push_back(std::move(*g));
      }
    }
    if (candidates.empty()) throw std::runtime_error(Cat("no solvable layout for level ", level));
    // Boards with a one-way trap on the way are preferred.
    std::vector<GeneratedLevel> trapped;
    for (auto& c : candidates) {
      if (c.trapMoves > 0) trapped.push_back(c);
    }
    if (!trapped.empty()) candidates = std::move(trapped);
    std::sort(candidates.begin(), candidates.end(), Easier);
    // Harder picks among the candidates as the pack goes on.
    double q = 0.3 + 0.6 * double(level - planned - 1) / std::max(1, o.levels - planned - 1);
    size_t pick = size_t(std::lround(q * double(candidates.size() - 1)));
    levels.push_back(candidates[pick]);
    if (o.progress) o.progress(level);
  }
  // Ordered by difficulty after the plan.
  std::sort(levels.begin() + planned, levels.end(), Easier);
  if (int32_t drop = FirstCurveDrop(Ratings(levels)))
    throw std::runtime_error(
        Cat("level ", drop, " rates below ", kCurveShare, " of the mean of the five before it"));
  for (auto& g : levels) g.specifiedSwipes = SpecifiedSolverSwipes(g.tiles, o.caps);
  return levels;
}

D_Map_Hint PackRecord(const std::vector<GeneratedLevel>& levels) {
  D_Map_Hint d;
  for (const auto& g : levels) {
    D_Map_Hint::Info_List tiles;
    for (Cell c : g.tiles) tiles.list.push_back({CellX(c), CellY(c)});
    D_Map_Hint::Info_List_Hint path;
    for (Cell c : g.path) path.list.push_back({c.i, c.j});
    d.list_Design_Map.push_back(std::move(tiles));
    d.list_Design_Hint.push_back(std::move(path));
    d.list_Camera_Size.push_back(g.cameraSize);
  }
  return d;
}

}  // namespace sp
