// Hint authoring of the slide solver: the walk's path, or a hand-picked one, into DLevel.
#include <string>

#include "solvers/slide_solver.h"
#include "solvers/text.h"

namespace sp {

void Algorithm::Set_Hint_Design() {
  dLevel.Hint.clear();
  for (int32_t n : list_Duong_Success) {
    dLevel.design = {list_Point_So[n].iIndex, list_Point_So[n].jIndex};
    dLevel.Hint.push_back(dLevel.design);
  }
}

void Algorithm::Creat_Hint_Bang_Tay() {
  const auto& tiles = transBtn.level.tiles;
  // A tile that is not one of the level's has no cell to write; the click changes nothing.
  for (int32_t t : list_Hint_Creat) {
    if (t < 0 || t >= int32_t(tiles.size())) {
      Line("Creat_Hint_Bang_Tay: tile ", t, " is not a tile of the level");
      return;
    }
  }
  dLevel.Hint.clear();
  for (int32_t t : list_Hint_Creat) {
    dLevel.design = {tiles[t].index_I, tiles[t].index_J};
    dLevel.Hint.push_back(dLevel.design);
  }
}

}  // namespace sp
