#pragma once
// The level design records: what a pack file holds, what the solvers write (DLevel, kept with
// the solvers) and the development switches.
#include <cstdint>
#include <vector>

#include "solvers/solver_output.h"

namespace sp {

// One design record for a whole slide pack. Level L is element L - 1 of each list.
struct D_Map_Hint {
  struct Info {  // a tile centre's local position in the level object
    float x = 0, y = 0;
  };
  struct Info_List {  // the tiles of one level; element 0 is the start tile
    std::vector<Info> list;
  };
  struct Info_Hint {  // one cell of a solution path: row, column
    int32_t i = 0, j = 0;
  };
  struct Info_List_Hint {  // start cell, then the end cell of each slide
    std::vector<Info_Hint> list;
  };

  std::vector<Info_List> list_Design_Map;
  std::vector<Info_List_Hint> list_Design_Hint;
  std::vector<float> list_Camera_Size;
  // Editing scratch kept for the file format; the game does not read them.
  Info info;
  Info_List info_List;
  Info_Hint info_Hint;
  Info_List_Hint info_List_Hint;
};

// Development switches read once when the front end starts.
struct DControl {
  bool reset = false;
  bool unlock_Level = false;
};

}  // namespace sp
