#pragma once
// The cat grid's hint: buying a hint resets the level and reveals the designed path five steps
// at a time (the Manager operations in cat_hint.cpp); the guide hand reveals it all at once.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace sp {

// The guide hand of a pack's first level. Showing it reveals the whole path without payment;
// it then shows the drag along the path's first steps until the player draws one.
class TayHuongDan : public Component {
 public:
  Object* hand = nullptr;  // the picture; it pops in and out by scale at each loop
  float stepSeconds = 0.35f;

  void OnEnable() override;
  void Update() override;

 private:
  std::vector<Vec3> points_;  // world positions of the first cells of the path
  float t_ = 0;
};

}  // namespace sp
