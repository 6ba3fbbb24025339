#pragma once
// The cat grid mode's part of the play screen.
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "scenes/content.h"

namespace sp {

class Manager;

// Builds objCatGrid (hidden) as the last child of the play screen `gamePlay`: the board area
// tagged "PanelGamePlay", the scaled board node holding the level parent, `target`, the cat, the
// guide hand and the holder of 63 cell buttons, and the mode's hint button. Connects them to
// the level controller found among `roots`.
void BuildCatGrid(Object& gamePlay, std::vector<std::unique_ptr<Object>>& roots,
                  const GameContent& content);
// The same with the level controller given.
void BuildCatGrid(Object& gamePlay, Manager& manager, const CatPack& pack);

// Where the board is drawn: a cell's width in reference pixels and the UI position of the
// lattice origin, so that the level's cells fill the play area.
struct CatBoardFit {
  float cell = 0;
  Vec2 origin;
};
CatBoardFit FitCatBoard(const std::vector<Vec2>& cells);

}  // namespace sp
