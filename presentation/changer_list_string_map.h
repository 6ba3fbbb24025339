#pragma once
// A designers' handle on a level design record, kept in the scene; it does nothing at run time.
#include "levels/design_records.h"
#include "platform/core/component.h"

namespace sp {

class Changer_List_String_Map : public Component {
 public:
  const D_Map_Hint* d_Map_Hint = nullptr;
};

}  // namespace sp
