#pragma once
// A tile's (or the pet's) cell on the board, and the solvers' node number.
#include <cstdint>

#include "platform/core/component.h"

namespace sp {

class Info_PointMove : public Component {
 public:
  int32_t Index_Value = -1;
  int32_t index_I = 0;
  int32_t index_J = 0;
};

}  // namespace sp
