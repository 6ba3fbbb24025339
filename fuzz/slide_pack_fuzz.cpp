// Slide packs: any text loads or is refused with one line naming the file. A loaded pack's sound
// levels lay out on the board and play their paths by the slide rule; the pack saved and loaded
// again is the same pack, its sound levels still sound.
#include <cstdint>
#include <set>

#include "board/slide_rules.h"
#include "fuzz/fuzz_check.h"
#include "levels/pack_loader.h"

namespace sp {
namespace {

using fuzz::Require;

// Lays level k out as the board does and follows its designed path from the start tile.
void Play(const SlidePack& pack, size_t k) {
  const auto& tiles = pack.data.list_Design_Map[k].list;
  const auto& path = pack.data.list_Design_Hint[k].list;
  Require(!tiles.empty(), "a sound level has no tiles");
  Require(pack.data.list_Camera_Size[k] > 0, "a sound level has no camera size");
  Grid grid;
  std::vector<Cell> cells;
  std::set<std::pair<int32_t, int32_t>> seen;
  for (const auto& t : tiles) {
    Cell c = PositionToCell(t.x, t.y);
    Require(Grid::Inside(c.i, c.j), "a sound level's tile lies outside the grid");
    Require(seen.insert({c.i, c.j}).second, "a sound level has two tiles in one cell");
    grid.Set(c, 1);
    cells.push_back(c);
  }
  Require(ShadowPieces(cells).size() == cells.size(), "edge pieces are not one per tile");
  Cell at = cells[0];
  for (size_t s = 1; s < path.size(); ++s) {
    const auto& from = path[s - 1];
    const auto& to = path[s];
    SlideResult r{at};
    QuerySlide(grid, at, StepDir({from.i, from.j}, {to.i, to.j}), r);
    Require(Grid::Inside(r.info_Last.i, r.info_Last.j), "a slide left the grid");
    at = r.info_Last;
  }
}

}  // namespace
}  // namespace sp

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sp;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto pack = ParseSlidePack(text, "fuzz.json", &error);
  if (!pack) {
    fuzz::RequireErrorLine(error, "fuzz.json: ");
    return 0;
  }
  const size_t levels = pack->levelFaults.size();
  Require(pack->data.list_Design_Map.size() == levels &&
              pack->data.list_Design_Hint.size() == levels &&
              pack->data.list_Camera_Size.size() == levels,
          "the lists of a loaded pack differ in length");
  for (size_t k = 0; k < levels; ++k) {
    if (pack->levelFaults[k].empty())
      Play(*pack, k);
    else
      fuzz::RequireErrorLine(pack->levelFaults[k],
                             "fuzz.json: level " + std::to_string(k + 1) + ": ");
  }

  const std::string saved = SlidePackJson(pack->data);
  auto again = ParseSlidePack(saved, "saved.json", &error);
  Require(again.has_value(), "a saved pack does not load: " + error);
  Require(SlidePackJson(again->data) == saved, "a saved pack loads as another pack");
  for (size_t k = 0; k < levels; ++k)
    Require(!pack->levelFaults[k].empty() || again->levelFaults[k].empty(),
            "a sound level is faulty once saved: " + again->levelFaults[k]);
  return 0;
}
