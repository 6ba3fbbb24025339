/*
 * Generates a slide pack, plays each hint path as a check, and writes the pack as JSON and, if
 * asked, a markdown page about it. The settings supply the solver caps, GeneratePack picks the
 * levels, and PackRecord turns them into the record that is checked and saved. Nothing is written
 * until every hint path has been followed to its end without a fault. The page is built from the
 * same generated levels, which hold figures the pack does not, such as rating and trap moves.
 */
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <string>

#include "levels/pack_loader.h"
#include "platform/core/file_system.h"
#include "scenes/settings.h"
#include "tools/commands.h"
#include "tools/level_generator.h"
#include "tools/pack_open.h"
#include "tools/path_check.h"

namespace sp {

namespace {

// Builds the whole page in memory: fixed prose around two tables, the plan's rows and the finished
// levels. The prose repeats numbers that the generator holds in code, such as the 16 to 56 tiles
// of TargetTiles and the weights 2.5 and 0.1 of Rating, so a change there has to be made here by
// hand too.
std::string Report(const std::vector<GeneratedLevel>& levels, const GenerateArgs& a) {
  std::ostringstream md;
  md << "# Main pack levels\n\n"
     << "`content/levels/main.json` is written by the design tool, and the same command remakes "
        "it\n"
     << "byte for byte, on every platform (ctest `design.generate_remakes_the_pack` checks it):\n\n"
     << "    " << a.command << "\n\n"
     << "How it is made: level 1 is the tutorial, a small board whose fewest-swipes solution has\n"
     << "exactly four swipes and no trap. The next levels follow a plan, one idea each (the table "
        "below,\n"
     << "the generator's `EarlyLevelPlan`): for each the generator draws random connected layouts "
        "of\n"
     << "every shape style in turn (corridors, blob, rooms, mirror, trail) within the row's tile "
        "range,\n"
     << "solves each with the exact solver and keeps those whose fewest-swipes path has the row's "
        "trap\n"
     << "moves, swipes and idea, rate no lower than the level before and, after level 10, keep "
        "the\n"
     << "curve (below); of those it takes the easiest.\n\n"
     << "| level | tiles | trap moves | swipes at least | teaches |\n"
     << "|---:|---:|---:|---:|---|\n";
  // Read from the generator itself, so this table follows any change to the plan. It lists every
  // row even when fewer levels were asked for: with --levels 5 it still runs to level 12.
  const auto plan = EarlyLevelPlan();
  for (size_t k = 0; k < plan.size(); ++k) {
    const LevelPlanRow& row = plan[k];
    // Row 0 is level 2, as level 1 is the tutorial and has no row. The first line therefore reads
    // level 2, 7 to 9 tiles, 0 to 0 trap moves, 4 swipes.
    md << "| " << k + 2 << " | " << row.minTiles << " to " << row.maxTiles << " | " << row.minTraps
       << " to " << row.maxTraps << " | " << row.minSwipes << " | " << IdeaName(row.idea) << " |\n";
  }
  md << "\n"
     << "After the plan the rating rises. Each further level's layouts are drawn inside the "
        "grid's\n"
     << "interior (at most 9 columns by 14 rows, centred on the level's origin): half in that "
        "level's\n"
     << "shape style while the style yields solvable boards, the rest as trails, laid along a "
        "random run\n"
     << "of slides so that they are always solvable. The tile count aimed at grows from 16 to 56. "
        "A\n"
     << "candidate rates at least as high as the hardest of the plan's last five levels and needs "
        "at\n"
     << "least as many swipes as the plan's last row; boards with a one-way trap are preferred, "
        "and\n"
     << "the pick moves from the easier to the harder candidates as the pack goes on. The levels "
        "after\n"
     << "the plan are then ordered by rating (ties by swipes, then by the layout), and the pack "
        "must\n"
     << "keep the curve: after level 10 no level rates below 80 % of the mean of the five before "
        "it\n"
     << "(`starpaw-design validate --curve` checks a pack; ctest "
        "`design.main_pack_keeps_the_curve` "
        "the\n"
     << "shipped one). Every draw comes from the game's portable generator (`sp::Random`), and "
        "every\n"
     << "ranking is a total order, so the pack is the same on every platform and whatever order "
        "the\n"
     << "solver searches in.\n\n"
     << "![rating and fewest swipes per level](levels-curve.png)\n\n"
     << "The curve (`starpaw-design plot content/levels/main.json --png docs/levels-curve.png`): "
        "rating\n"
     << "and fewest swipes per level, the tutorial and the plan shaded.\n\n"
     << "- optimal swipes: the fewest swipes that collect every star (the exact solver); the hint\n"
     << "  path shipped is the first of those solutions with the swipes taken in the order up, "
        "down,\n"
     << "  left, right, so it does not depend on the order the solver searches in.\n"
     << "- rating: optimal swipes + 2.5 per trap move (a move off the solution's states after "
        "which\n"
     << "  some star can never be collected) + 0.1 per tile.\n"
     << "- specified solver: swipes of the path the design scene's solver (`Algorithm`, with the\n"
     << "  iteration caps of `content/settings.json`) writes, or \"stuck\" when its walk leaves "
        "tiles\n"
     << "  unpainted.\n"
     << "- camera size: half the visible height in board units on the 720 x 1280 portrait screen;\n"
     << "  the board takes at most 72 % of the height and 90 % of the width (visible width =\n"
     << "  2 x size x 720 / 1280), and the size is at least 5.\n\n"
     << "## Cat-grid packs\n\n"
     << "`content/levels/catgrid.json` holds the four 60-level cat-grid packs, written by\n"
     << "`starpaw-cat-author --seed 1` (ctest `catgrid.author_remakes_the_pack`). Their difficulty "
        "is in\n"
     << "points (`MeasureCatLevel`): a point a cell, two a hole inside the box the cells span, one "
        "a\n"
     << "forced turn (a cell with exactly two neighbours at a right angle). Of a few layouts drawn "
        "for\n"
     << "each level the author keeps the least difficult that is no easier than the level before; "
        "each\n"
     << "pack is then ordered by its cells (the full-board pack by its holes), then by points, and "
        "keeps\n"
     << "the same curve (ctest `design.cat_packs_keep_the_curve`). The curves (`starpaw-design "
        "plot\n"
     << "content/levels/catgrid.json --png docs/catgrid-curve.png`):\n\n"
     << "![difficulty points and cells per level of each cat-grid pack](catgrid-curve.png)\n\n"
     << "## Adding a level by hand\n\n"
     << "`main.json` is the generator's output (the next remake would drop a level added by hand),"
        "\n"
     << "so hand-made levels go into a pack of their own, a copy of `content/levels/test.json` "
        "say.\n\n"
     << "1. Add one entry, at the same place, to each of the pack's three lists:\n"
     << "   - `list_Design_Map`: `{ \"list\": [ { \"x\": 0.5, \"y\": 0.0 }, ... ] }`, the tile "
        "positions,\n"
     << "     the pet's start first. A tile at x, y is the cell of row i = 9 - y and column\n"
     << "     j = x + 8.5 of the 18 x 18 grid: x is a whole number and a half, y a whole number.\n"
     << "   - `list_Design_Hint`: `{ \"list\": [ { \"i\": 9, \"j\": 9 }, ... ] }`, the hint "
        "path: the\n"
     << "     start's cell, then the cell each swipe ends on.\n"
     << "   - `list_Camera_Size`: the camera size (see above; 5 holds tiles with x within "
        "-1.5..1.5\n"
     << "     and y within -3..3).\n"
     << "2. `starpaw-design validate PACK` runs every loader check and plays each level's path;\n"
     << "   a fault is one line naming the file, level and field.\n"
     << "3. `starpaw-design render PACK --level N --png level.png` draws the level as the game "
        "shows\n"
     << "   it, with the hint path as numbered arrows.\n"
     << "4. `scripts/play --pack PACK --level N` builds the game and starts that level.\n\n"
     << "## The levels\n\n"
     << "| level | tiles | optimal swipes | specified solver | rating | traps | camera size | "
        "shape | teaches |\n"
     << "|---:|---:|---:|---:|---:|---:|---:|---|---|\n";
  for (size_t k = 0; k < levels.size(); ++k) {
    const GeneratedLevel& g = levels[k];
    // Precision stays set on the stream, so it is given twice in each row; without the first call,
    // ratings from the second row on would show the camera size's two decimals. The last cell is
    // empty for the tutorial and for levels after the plan, whose idea is None.
    md << "| " << k + 1 << " | " << g.tiles.size() << " | " << g.swipes << " | "
       << (g.specifiedSwipes < 0 ? std::string("stuck") : std::to_string(g.specifiedSwipes))
       << " | " << std::fixed << std::setprecision(1) << g.rating << " | " << g.trapMoves << " | "
       << std::setprecision(2) << g.cameraSize << " | " << StyleName(g.style) << " | "
       << IdeaName(g.idea) << " |\n";
  }
  return md.str();
}

}  // namespace

// Returns 0 on success and 1 after a message on err. Needs a.levels of at least 1, because the
// summary reads the first and last level.
int RunGenerate(const GenerateArgs& a, std::ostream& out, std::ostream& err) {
  std::optional<Settings> settings = OpenSettings(a.settings, err);
  // OpenSettings has already written the reason to err.
  if (!settings) return 1;
  GeneratorOptions o;
  o.seed = a.seed;
  o.levels = a.levels;
  // The order must match the fields of SolverCaps; all four are the same integer type, so a swap
  // would compile unnoticed. The caps affect only the specified solver's swipes, shown in the
  // report and the summary, and not which levels are chosen.
  o.caps = {settings->algorithm.capNumbering, settings->algorithm.capWalk,
            settings->algorithm.capTree, settings->algorithm.capReadback};
  std::vector<GeneratedLevel> levels;
  // GeneratePack throws when no tutorial is found, when no layout suits a level, or when the
  // finished order breaks the curve. The draws depend on the seed, so the message names it: the
  // same options would fail again.
  try {
    levels = GeneratePack(o);
  } catch (const std::runtime_error& e) {
    err << "generate: seed " << a.seed << ": " << e.what() << '\n';
    return 1;
  }
  D_Map_Hint pack = PackRecord(levels);
  for (size_t k = 0; k < levels.size(); ++k) {
    // Follows the hint taken from the record, not the level's own path, so the list about to be
    // saved is the one tested. An empty result means no fault. The message counts levels from 1
    // but list entries from 0: level 3 is list_Design_Hint[2].
    std::string f = FollowSlidePath(levels[k].tiles, pack.list_Design_Hint[k].list);
    if (!f.empty()) {
      err << "generate: level " << k + 1 << ": list_Design_Hint[" << k << "]." << f << '\n';
      return 1;
    }
  }
  std::string error;
  // Saved before the report, so if the report then fails the command returns 1 with the new pack
  // already in place.
  if (!WriteFileAtomically(a.out, SlidePackJson(pack), &error)) {
    err << error << '\n';
    return 1;
  }
  if (!a.report.empty()) {
    // Binary mode keeps line ends as a single newline on Windows too, so the page has the same
    // bytes there.
    std::ofstream md(a.report, std::ios::binary | std::ios::trunc);
    md << Report(levels, a);
    // Closing flushes what is still buffered, and a failure then shows only in the stream's state.
    // Testing after it catches a failed open, write or flush in one place.
    md.close();
    if (!md) {
      err << a.report << ": cannot write\n";
      return 1;
    }
  }
  int stuck = 0;
  // The comparison adds 1 for each level whose specifiedSwipes is -1, the mark of a stuck solver.
  for (const auto& g : levels) stuck += g.specifiedSwipes < 0;
  // These are the swipes of the first and last level, not the least and most: levels after the
  // plan are ordered by rating, which also counts trap moves and tiles.
  out << a.out << ": " << levels.size() << " levels, " << levels.front().swipes << " to "
      << levels.back().swipes << " swipes, the specified solver stuck on " << stuck << '\n';
  return 0;
}

}  // namespace sp
