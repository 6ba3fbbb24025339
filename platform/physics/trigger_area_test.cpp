/*
 * Drives ContactSystem through real engine frames and reads back the names of the objects touched;
 * the box test calls SweptOverlap directly. Positions are set between frames, so each contact
 * comes from the sweep in AfterUpdate.
 */
#include "platform/physics/trigger_area.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

struct Counter : Component {
  std::vector<std::string> hits;
  void OnTriggerEnter(Object& other) override { hits.push_back(other.name); }
};

// A body crossing a row of small areas at a given frame rate touches each exactly once.
std::vector<std::string> Cross(float fps, float speed) {
  Engine e;
  ContactSystem contacts;
  e.AddSystem(&contacts);
  Object& mover = e.world.CreateRoot("mover");
  auto& body = mover.Add<TriggerArea>();
  body.radius = 0.1f;
  body.body = true;
  auto& counter = mover.Add<Counter>();
  for (int k = 1; k <= 5; ++k) {
    Object& s = e.world.CreateRoot("s" + std::to_string(k));
    s.localPosition = {static_cast<float>(k), 0, 0};
    s.Add<TriggerArea>().radius = 0.1f;
  }
  Object& off = e.world.CreateRoot("off-path");
  // The radii add up to 0.2, so at 0.5 from the path this area must never be hit.
  off.localPosition = {3, 0.5f, 0};
  off.Add<TriggerArea>().radius = 0.1f;
  float dt = 1 / fps;
  // Records the starting positions; without it the first move would have nothing to sweep from.
  e.Frame(dt, {});
  while (mover.localPosition.x < 5) {
    mover.localPosition = MoveTowards(mover.localPosition, {5, 0, 0}, speed * dt);
    e.Frame(dt, {});
  }
  // Standing still on s5 must not report it a second time.
  e.Frame(dt, {});
  return counter.hits;
}

TEST(Contacts, SweptSoTheResultDoesNotDependOnFrameRate) {
  std::vector<std::string> expected{"s1", "s2", "s3", "s4", "s5"};
  EXPECT_EQ(Cross(240, 10), expected);
  EXPECT_EQ(Cross(10, 10), expected);  // 1 unit per frame, far more than the areas' size
  // At 4 units per frame, s1 to s4 all begin in one frame, so their order is that of the collected
  // areas.
  EXPECT_EQ(Cross(10, 40), expected);
}

TEST(Contacts, TeleportDoesNotSweep) {
  Engine e;
  ContactSystem contacts;
  e.AddSystem(&contacts);
  Object& mover = e.world.CreateRoot("mover");
  auto& body = mover.Add<TriggerArea>();
  body.body = true;
  auto& counter = mover.Add<Counter>();
  e.world.CreateRoot("star").localPosition = {5, 0, 0};
  e.world.Find("star")->Add<TriggerArea>();
  e.Frame(0.1f, {});
  mover.localPosition = {10, 0, 0};
  // Without this call the sweep from 0 to 10 would pass over the star at 5.
  body.Teleported();
  e.Frame(0.1f, {});
  EXPECT_TRUE(counter.hits.empty());
}

TEST(Contacts, BoxesSweptToo) {
  TriggerArea a, b;
  a.shape = b.shape = TriggerArea::Shape::Box;
  a.size = b.size = {0.2f, 0.2f};
  // The boxes are apart at both ends and meet only midway. In the next check they stay 1 apart in
  // y, more than the 0.2 they need.
  EXPECT_TRUE(SweptOverlap(a, {0, 0}, {10, 0}, b, {5, 0}, {5, 0}));
  EXPECT_FALSE(SweptOverlap(a, {0, 1}, {10, 1}, b, {5, 0}, {5, 0}));
}

}  // namespace
}  // namespace sp
