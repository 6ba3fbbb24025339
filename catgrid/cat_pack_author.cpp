// starpaw-cat-author: writes the cat-grid levels of the four 60-level packs,
// content/levels/catgrid.json, and remakes it byte for byte from the same seed on every platform
// (the layouts are drawn by the game's own portable generator):
//
//   starpaw-cat-author --seed 1 --out content/levels/catgrid.json
//
// Each level is a box of the 9 x 7 grid with holes cut at random, kept only while it hangs
// together; a start cell is drawn on the colour a path through every cell must start on (a path
// alternates the two colours of the grid), and the level is kept when the cat-grid walk's first
// mode (`starpaw-design walk --first`) finds a path from it; that path is the level's hint.
// Pack 1 grows from five cells to twenty, pack 2 from 14 to 32, pack 3 from 28 to 48, and
// pack 4 is boards of the full 9 x 7 grid with 2 to 8 holes. Each pack is then ordered by
// difficulty (MeasureCatLevel: cells, holes and forced turns; ties by the cells themselves), so
// it rises level by level, and must keep the curve of FirstCurveDrop.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "catgrid/catgrid_rules.h"
#include "levels/curve_rules.h"
#include "platform/core/random.h"
#include "solvers/grid_walk_first.h"

namespace {

using sp::Cell;

struct Level {
  std::vector<Cell> cells;  // start first, then top to bottom, left to right
  std::string hint;
};

struct PackPlan {
  int first, last;  // cells of its first and last level
  bool fullBoard;
};
// The full board grows harder with fewer cells: more holes, more forced turns.
constexpr std::array<PackPlan, 4> kPlans = {
    {{5, 20, false}, {14, 32, false}, {28, 48, false}, {61, 55, true}}};
constexpr int kLevels = 60;
constexpr size_t kCandidates = 4;  // layouts drawn per level, to pick a rising difficulty from
constexpr int32_t kBudget = 5'000'000;

bool Connected(const std::vector<Cell>& cells) {
  if (cells.empty()) return false;
  std::vector<Cell> todo{cells[0]};
  std::set<std::pair<int, int>> seen{{cells[0].i, cells[0].j}}, all;
  for (Cell c : cells) all.insert({c.i, c.j});
  while (!todo.empty()) {
    Cell c = todo.back();
    todo.pop_back();
    for (Cell n : {Cell{c.i - 1, c.j}, Cell{c.i + 1, c.j}, Cell{c.i, c.j - 1}, Cell{c.i, c.j + 1}})
      if (all.count({n.i, n.j}) && seen.insert({n.i, n.j}).second) todo.push_back(n);
  }
  return seen.size() == all.size();
}

// The walk's first path from cells[0], or "" when it finds none within the budget.
std::string Walk(const std::vector<Cell>& cells) {
  std::vector<std::string> log;
  sp::TT tt([&log](std::string_view l) { log.emplace_back(l); });
  for (Cell c : cells) tt.transBtn.level.push_back({-3.0f + float(c.j), 4.5f - float(c.i)});
  tt.numerTry = kBudget;
  sp::Start_First(tt);
  if (tt.countTT > tt.numerTry || tt.Dem != 1) return "";
  return std::count(tt.hint.begin(), tt.hint.end(), '-') == std::ptrdiff_t(cells.size()) ? tt.hint
                                                                                         : "";
}

class Author {
 public:
  explicit Author(uint64_t seed) : rng_(seed) {}

  // Level `index` of `pack`: of a few candidates of the planned size, the least difficult that
  // is no easier than `previous` points, or the most difficult when none is that hard.
  Level Make(int pack, int index, int previous) {
    const PackPlan& plan = kPlans[size_t(pack)];
    const float t = float(index) / float(kLevels - 1);
    const int target = plan.first + int(std::lround(float(plan.last - plan.first) * t));
    std::vector<Level> candidates;
    while (candidates.size() < kCandidates) {
      auto [h, w] = plan.fullBoard ? std::pair{sp::kCatRows, sp::kCatCols} : Box(target);
      int holes = h * w - target;
      std::vector<Cell> cells = Cut(h, w, holes);
      if (cells.empty()) continue;
      if (auto level = Start(cells); !level.hint.empty()) {
        bool repeat = seen_.count(Key(level)) > 0;
        for (const Level& c : candidates) repeat = repeat || Key(c) == Key(level);
        if (!repeat) candidates.push_back(std::move(level));
      }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Level& a, const Level& b) { return Key(a) < Key(b); });
    auto pick = std::find_if(candidates.begin(), candidates.end(),
                             [&](const Level& c) { return Points(c) >= previous; });
    Level level = pick == candidates.end() ? candidates.back() : *pick;
    seen_.insert(Key(level));
    return level;
  }

  static int Points(const Level& l) { return sp::MeasureCatLevel(l.cells).Points(); }
  // Difficulty points first, then the cells, start first: a total order over distinct levels.
  static std::vector<int> Key(const Level& l) {
    std::vector<int> k{Points(l)};
    for (Cell c : l.cells) k.push_back(c.i * sp::kCatCols + c.j);
    return k;
  }

 private:
  // A box of at least `target` cells with room for a few holes (about one cell in five).
  std::pair<int, int> Box(int target) {
    std::vector<std::pair<int, int>> boxes;
    for (int most = std::max(1, target / 5); boxes.empty(); ++most)
      for (int h = 2; h <= sp::kCatRows; ++h)
        for (int w = 2; w <= sp::kCatCols; ++w) {
          int spare = h * w - target;
          if (spare >= (target < 9 ? 0 : 1) && spare <= most && std::abs(h - w) <= 3)
            boxes.push_back({h, w});
        }
    return boxes[size_t(rng_.Below(int(boxes.size())))];
  }

  // The box, centred on the grid, less `holes` cells; empty when the rest falls apart.
  std::vector<Cell> Cut(int h, int w, int holes) {
    const int top = (sp::kCatRows - h) / 2, left = (sp::kCatCols - w) / 2;
    std::vector<Cell> cells;
    for (int i = 0; i < h; ++i)
      for (int j = 0; j < w; ++j) cells.push_back({top + i, left + j});
    for (int k = 0; k < holes; ++k) {
      cells.erase(cells.begin() + rng_.Below(int(cells.size())));
      if (!Connected(cells)) return {};
    }
    return cells;
  }

  // A start on the colour the path must start on, and the walk's path from it.
  Level Start(const std::vector<Cell>& cells) {
    int even = 0;
    for (Cell c : cells) even += (c.i + c.j) % 2 == 0;
    int odd = int(cells.size()) - even;
    if (std::abs(even - odd) > 1) return {};
    std::vector<Cell> starts;
    for (Cell c : cells)
      if (even == odd || ((c.i + c.j) % 2 == 0) == (even > odd)) starts.push_back(c);
    rng_.Shuffle(starts);
    for (size_t k = 0; k < starts.size() && k < 6; ++k) {
      Level level;
      level.cells.push_back(starts[k]);
      for (Cell c : cells)
        if (!(c == starts[k])) level.cells.push_back(c);
      level.hint = Walk(level.cells);
      if (!level.hint.empty()) return level;
    }
    return {};
  }

  sp::Random rng_;
  std::set<std::vector<int>> seen_;
};

std::string Number(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s += '0';
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Writes the cat-grid levels of the four 60-level packs."};
  uint64_t seed = 1;
  std::string out;
  cli.add_option("--seed", seed, "Seed of the layouts")->capture_default_str();
  cli.add_option("--out", out, "The pack file to write")->required();
  CLI11_PARSE(cli, argc, argv);

  Author author(seed);
  std::string text = "{ \"levels\": [\n";
  for (int pack = 0; pack < 4; ++pack) {
    std::vector<Level> levels;
    for (int k = 0; k < kLevels; ++k)
      levels.push_back(author.Make(pack, k, levels.empty() ? 0 : Author::Points(levels.back())));
    // Growing packs by their cells, the full board by its holes; then by difficulty.
    const bool fullBoard = kPlans[size_t(pack)].fullBoard;
    auto key = [&](const Level& l) {
      std::vector<int> k = Author::Key(l);
      k.insert(k.begin(), fullBoard ? -int(l.cells.size()) : int(l.cells.size()));
      return k;
    };
    std::sort(levels.begin(), levels.end(),
              [&](const Level& a, const Level& b) { return key(a) < key(b); });
    std::vector<double> points;
    for (const Level& l : levels) points.push_back(Author::Points(l));
    if (int32_t drop = sp::FirstCurveDrop(points)) {
      std::cerr << "starpaw-cat-author: pack " << pack + 1 << ": level " << drop
                << " falls below the curve\n";
      return 1;
    }
    for (int k = 0; k < kLevels; ++k) {
      const Level& level = levels[size_t(k)];
      text += "    { \"cells\": [ ";
      for (size_t c = 0; c < level.cells.size(); ++c) {
        text += (c ? ", " : "") + std::string("{ \"x\": ") +
                Number(-3.0f + float(level.cells[c].j)) +
                ", \"y\": " + Number(4.5f - float(level.cells[c].i)) + " }";
      }
      text += " ],\n      \"hint\": \"" + level.hint + "\" }" +
              (pack == 3 && k == kLevels - 1 ? "\n" : ",\n");
    }
  }
  text += "  ] }\n";
  std::ofstream file(out, std::ios::binary);
  if (!(file << text) || !file.flush()) {
    std::cerr << "starpaw-cat-author: " << out << ": cannot be written\n";
    return 1;
  }
  return 0;
}
