#pragma once
// 2D trigger areas. A contact begins when two areas start to overlap during a frame's motion;
// the motion is swept, so a fast or low-frame-rate move cannot pass over an area unseen.
// Only pairs with at least one moving body are tested, as in most 2D engines.
#include <set>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace sp {

class TriggerArea : public Component {
 public:
  enum class Shape { Circle, Box };
  Shape shape = Shape::Circle;
  float radius = 0.5f;  // circle, world units
  Vec2 size{1, 1};      // box, world units
  bool body = false;    // a moving body: its pairs with every other area are tested

  // After a jump (not a motion) the next frame must not sweep across the gap.
  void Teleported() { hasLast_ = false; }

 private:
  friend class ContactSystem;
  Vec2 last_;
  bool hasLast_ = false;
};

class ContactSystem : public FrameSystem {
 public:
  void AfterUpdate(Engine& e) override;
  // Moves a body's object to `worldPos` now and reports the contacts that begin along the way
  // at once, so the mover can act on them in the same frame.
  void MoveBody(TriggerArea& body, Vec3 worldPos);

 private:
  struct Begin {
    TriggerArea* a;
    TriggerArea* b;
  };
  // Tests the pairs of `a` (a body) against `areas`; fills `now` and `begins`.
  void TestPairs(TriggerArea* a, const std::vector<TriggerArea*>& areas,
                 std::set<std::pair<const TriggerArea*, const TriggerArea*>>& now,
                 std::vector<Begin>& begins);
  static void Dispatch(const std::vector<Begin>& begins);
  void Collect(Engine& e);

  std::set<std::pair<const TriggerArea*, const TriggerArea*>> touching_;
  std::vector<TriggerArea*> areas_;  // the shown, enabled areas, as of `areasVersion_`
  uint64_t areasVersion_ = 0;
};

// Whether the two areas overlap at some point while `a` moves from a0 to a1 and `b` from b0 to b1.
bool SweptOverlap(const TriggerArea& a, Vec2 a0, Vec2 a1, const TriggerArea& b, Vec2 b0, Vec2 b1);

}  // namespace sp
