/*
 * Loads two scenes in turn on a bare engine and checks by name which objects outlive the first.
 */
#include "presentation/dont_destroy_on_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace sp {
namespace {

// Scene "A" holds "Kept" (the component on its child) and "Plain"; scene "B" is empty.
TEST(DontDestroyOnLoad, KeepsItsWholeTreeThroughLaterLoads) {
  Engine engine;
  engine.scenes.Register("A", [](Engine&) {
    std::vector<std::unique_ptr<Object>> roots;
    roots.push_back(std::make_unique<Object>("Kept"));
    // The component sits on a child, so "Kept" survives only if the mark climbs to the root.
    roots.back()->AddChild("Marker").Add<DontDestroyOnLoad>();
    roots.push_back(std::make_unique<Object>("Plain"));
    return roots;
  });
  engine.scenes.Register("B", [](Engine&) { return std::vector<std::unique_ptr<Object>>{}; });
  auto run = [&] {
    // Several frames let a requested load take effect and Start renew the mark before the next
    // load.
    for (int k = 0; k < 3; ++k) engine.Frame(1 / 60.f, {});
  };
  engine.scenes.Load("A");
  run();
  ASSERT_NE(engine.world.Find("Plain"), nullptr);
  engine.scenes.Load("B");
  run();
  EXPECT_EQ(engine.scenes.Active(), "B");
  EXPECT_EQ(engine.world.Find("Plain"), nullptr);
  ASSERT_NE(engine.world.Find("Kept"), nullptr);
  EXPECT_NE(engine.world.Find("Marker"), nullptr);
}

}  // namespace
}  // namespace sp
