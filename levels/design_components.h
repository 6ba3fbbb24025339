#pragma once
// Single-value components that carry design data on scene objects.
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace sp {

// On a level object: the camera's orthographic size for the level.
class Hint_Level : public Component {
 public:
  float camera_Size = 0;
};

// On a hint arrow: the swipe it asks for (1 up, 2 down, 3 left, 4 right).
class Info_Arrow : public Component {
 public:
  int32_t dir = 0;
};

// On a cat-grid level: its designed path as text, "3-10-11-".
class Hint : public Component {
 public:
  std::string hint;
};

}  // namespace sp
