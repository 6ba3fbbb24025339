#pragma once
// Random connected layouts of slide-mode tiles, in the interior of the 18 x 18 grid and sized
// for a portrait screen (at most 9 columns, at most 14 rows).
#include <string_view>
#include <vector>

#include "board/slide_rules.h"
#include "platform/core/random.h"

namespace sp {

// Trail lays the tiles along a random run of slides, each stopping before a cell kept empty for
// good, so the run itself collects every star; the others are shapes that are often unsolvable.
enum class LayoutStyle { Trail, Corridors, Blob, Rooms, Mirror };
constexpr LayoutStyle kLayoutStyles[] = {LayoutStyle::Trail, LayoutStyle::Corridors,
                                         LayoutStyle::Blob, LayoutStyle::Rooms,
                                         LayoutStyle::Mirror};
std::string_view StyleName(LayoutStyle s);

// About `tiles` connected cells (Trail may overshoot by a few, Mirror fall short to stay
// symmetric), centred on the origin of the level; element 0 is the start tile.
std::vector<Cell> RandomLayout(Random& rng, LayoutStyle style, int tiles);

// Orthographic size (half the visible height) that frames the tiles on a 720 x 1280 portrait
// screen, the camera looking at the level's origin: the board takes at most 72 % of the height
// and 90 % of the width, and the size is at least 5.
float CameraSizeFor(const std::vector<Cell>& tiles);

// Tile centre of a cell in the level object: x = -8.5 + j, y = 9 - i.
inline float CellX(Cell c) {
  return -8.5f + float(c.j);
}
inline float CellY(Cell c) {
  return 9.0f - float(c.i);
}

}  // namespace sp
