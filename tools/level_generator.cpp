#include "tools/level_generator.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>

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

// Tiles aimed at for level `level` (2 and up): from 6 to 56, growing a little faster late on.
int TargetTiles(int level, int levels) {
  double t = levels > 2 ? double(level - 2) / (levels - 2) : 0;
  return 6 + int(std::lround(50 * std::pow(t, 1.15)));
}

GeneratedLevel Tutorial(Random& rng) {
  for (int attempt = 0; attempt < 100000; ++attempt) {
    std::vector<Cell> tiles = RandomLayout(rng, LayoutStyle::Trail, rng.Between(5, 7));
    auto g = Solve(tiles, LayoutStyle::Trail);
    if (g && g->swipes == kTutorialSwipes && g->trapMoves == 0) return *g;
  }
  throw std::runtime_error("no tutorial level of four swipes found");
}

}  // namespace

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

  for (int level = 2; level <= o.levels; ++level) {
    int target = TargetTiles(level, o.levels);
    // Half the candidates from this level's shape style where it yields solvable layouts (the
    // styles take turns), the rest from trails, which always do.
    LayoutStyle preferred = kLayoutStyles[level % std::size(kLayoutStyles)];
    std::vector<GeneratedLevel> candidates;
    for (int attempt = 0; int(candidates.size()) < o.candidates && attempt < 2000; ++attempt) {
      bool own = attempt < 300 && int(candidates.size()) < o.candidates / 2;
      LayoutStyle style = own ? preferred : LayoutStyle::Trail;
      int tiles = target + rng.Between(-target / 8, target / 8);
      std::vector<Cell> layout = RandomLayout(rng, style, tiles);
      if (layout.size() < 3 || used.count(Shape(layout))) continue;
      // Nothing easier than the tutorial.
      auto g = Solve(layout, style);
      if (g && g->rating > levels[0].rating) candidates.push_back(std::move(*g));
    }
    if (candidates.empty()) throw std::runtime_error(Cat("no solvable layout for level ", level));
    // Past the first third, boards with a one-way trap on the way are preferred.
    if (level > o.levels / 3) {
      std::vector<GeneratedLevel> trapped;
      for (auto& c : candidates) {
        if (c.trapMoves > 0) trapped.push_back(c);
      }
      if (!trapped.empty()) candidates = std::move(trapped);
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.rating < b.rating; });
    // Harder picks among the candidates as the pack goes on.
    double q = 0.3 + 0.6 * double(level - 2) / std::max(1, o.levels - 2);
    size_t pick = size_t(std::lround(q * double(candidates.size() - 1)));
    levels.push_back(candidates[pick]);
    used.insert(Shape(candidates[pick].tiles));
    if (o.progress) o.progress(level);
  }
  // Ordered by difficulty; the tutorial stays first.
  std::stable_sort(
      levels.begin() + 1, levels.end(),
      [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.rating < b.rating; });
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
