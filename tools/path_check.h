#pragma once
// Plays a level's path with the game's slide rule, and a cat-grid path over its cells.
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "levels/design_records.h"

namespace sp {

// Empty when following `path` from the start tile (tile 0) collects every star; otherwise what
// went wrong, naming the path element: "list[3]: the swipe from [5, 3] toward [5, 9] ends at
// [5, 7]". `tiles` are cells, tile 0 first.
std::string FollowSlidePath(const std::vector<Cell>& tiles,
                            const std::vector<D_Map_Hint::Info_Hint>& path);

// Empty when `hint` lists every cell once, starting on cell 0, each step to a cell next to the
// one before (cells on the 9 x 7 grid, in the level's order).
std::string FollowCatPath(const std::vector<Cell>& cells, const std::string& hint);

// Whether the file holds a cat-grid pack ("levels"); anything else is read as a slide pack,
// whose loader names what is wrong with it.
bool IsCatPack(const std::string& path);

}  // namespace sp
