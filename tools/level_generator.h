#pragma once
// Authors a slide pack: random connected layouts, solved with the exact solver, rated, and
// ordered by difficulty. The same seed always gives the same pack.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/slide_rules.h"
#include "frontend/progress_rules.h"
#include "levels/design_records.h"
#include "levels/layout_rules.h"
#include "solvers/exact_slide.h"

namespace sp {

// Iteration caps of the specified slide solver, for the report's column.
struct SolverCaps {
  int32_t numbering = 10000, walk = 10000, tree = 10000, readback = 10000;
};

// What an early level shows the player, read off its fewest-swipes path.
enum class LevelIdea {
  None,
  StopsAtGap,        // a swipe stops at a gap with tiles beyond it on the same line
  CrossesCollected,  // a swipe runs over a tile whose star is already collected
  OneWayTrap,        // a move along the way strands some star (the trap count says how many)
  TwoTraps,          // likewise, with trap moves enough for two traps (most show as two moves)
  LongSlide,         // a swipe of at least kLongSlideCells cells
};
constexpr int32_t kLongSlideCells = 6;
std::string_view IdeaName(LevelIdea idea);

// One early level's constraints: its tiles, the trap moves along its path, its fewest swipes
// and the idea it teaches.
struct LevelPlanRow {
  int32_t minTiles, maxTiles;
  int32_t minTraps, maxTraps;
  int32_t minSwipes;
  LevelIdea idea;
};
// Rows for levels 2, 3, ... in order; the levels after them follow the rising curve.
std::span<const LevelPlanRow> EarlyLevelPlan();

// Whether the path (start cell, then each swipe's end) over `tiles` shows `idea`.
bool ShowsIdea(const std::vector<Cell>& tiles, const std::vector<Cell>& path, LevelIdea idea);

struct GeneratorOptions {
  uint64_t seed = 1;
  int levels = kMainPackLevels;
  int candidates = 12;  // solvable layouts tried per level after the first
  SolverCaps caps;
  std::function<void(int level)> progress;  // called as each level is chosen
};

struct GeneratedLevel {
  std::vector<Cell> tiles;  // tile 0 is the start
  std::vector<Cell> path;   // a fewest-swipes solution
  float cameraSize = 0;
  LayoutStyle style = LayoutStyle::Trail;
  int32_t swipes = 0, trapMoves = 0;
  double rating = 0;
  int32_t specifiedSwipes = -1;      // the specified solver's path, -1 when it is stuck
  LevelIdea idea = LevelIdea::None;  // what the plan asked this level to teach
};

// Tenths of the rating, the exact number candidates are ordered by.
int32_t RatingTenths(const GeneratedLevel& g);

std::vector<GeneratedLevel> GeneratePack(const GeneratorOptions& options);

// The pack record of generated levels, fields in declaration order.
D_Map_Hint PackRecord(const std::vector<GeneratedLevel>& levels);

// Difficulty: the fewest swipes, plus weight for one-way traps along the way and for size.
double Rating(const ExactSlideResult& r);

// Swipes of the path the specified slide solver writes, or -1 when its walk does not paint
// every tile (unreachable tiles, stranded, or stopped by a cap).
int32_t SpecifiedSolverSwipes(const std::vector<Cell>& tiles, const SolverCaps& caps);

}  // namespace sp
