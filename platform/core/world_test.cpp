// The scene-tree rules, checked once with a recorder whose callbacks append to a shared list.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/core/engine.h"

namespace sp {
namespace {

// Shared by all recorders, so calls of different components land in one list in the order they
// were made.
std::vector<std::string> g_calls;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
};

// A chain of root, b and c carrying recorders A, B and C. It is built outside any world, so a test
// can change it before AddRoot sets off the first callbacks.
std::unique_ptr<Object> Tree() {
  auto root = std::make_unique<Object>("root");
  root->Add<Recorder>("A");
  Object& b = root->AddChild("b");
  b.Add<Recorder>("B");
  Object& c = b.AddChild("c");
  c.Add<Recorder>("C");
  return root;
}

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Moves the calls out and leaves the list empty, so each expectation covers only what happened
  // since the Take before it.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
  // Must stay declared before `world`, which binds to a member of it.
  Engine engine;
  World& world = engine.world;
};

TEST_F(WorldTest, LifecycleSequences) {
  using V = std::vector<std::string>;
  Object& root = world.AddRoot(Tree());
  EXPECT_EQ(Take(), (V{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));

  // Every Start of the frame comes before the first Update; they do not alternate per component.
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (V{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));

  Object& b = *root.Child(0);
  b.SetActive(false);  // hiding a parent disables its shown children
  EXPECT_EQ(Take(), (V{"B.OnDisable", "C.OnDisable"}));
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (V{"A.Update"}));

  b.Child(0)->SetActive(false);  // c hidden under a hidden parent: nothing to call
  EXPECT_TRUE(Take().empty());
  // c's own flag was switched off meanwhile, so showing b enables B alone. Awake does not come a
  // second time.
  b.SetActive(true);
  EXPECT_EQ(Take(), (V{"B.OnEnable"}));
  b.Child(0)->SetActive(true);
  EXPECT_EQ(Take(), (V{"C.OnEnable"}));
}

TEST_F(WorldTest, InactiveObjectsAwakeWhenFirstShown) {
  auto tree = Tree();
  // Hidden before the tree enters the world, so AddRoot passes b and everything under it by.
  tree->Child(0)->SetActive(false);
  Object& root = world.AddRoot(std::move(tree));
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  // c was never hidden itself, so showing b wakes both. Each component gets its Awake directly
  // before its own OnEnable, as in a tree added shown.
  root.Child(0)->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
}

TEST_F(WorldTest, ChildOrderAndDestroyAtEndOfFrame) {
  Object& root = world.CreateRoot("level");
  for (int k = 0; k < 3; ++k)
    world.Instantiate([k] { return std::make_unique<Object>("t" + std::to_string(k)); }, &root);
  EXPECT_EQ(root.Child(1)->name, "t1");
  Object* first = root.Child(0);
  world.Destroy(*first);
  EXPECT_EQ(root.ChildCount(), 3);  // still the parent's child for the rest of the frame
  EXPECT_EQ(root.Child(0), first);
  // Called by hand because this test runs no frame. Once t0 is gone, t1 moves to index 0.
  world.FlushDestroyed();
  EXPECT_EQ(root.ChildCount(), 2);
  EXPECT_EQ(root.Child(0)->name, "t1");
  // An index past the last child gives null.
  EXPECT_EQ(root.Child(5), nullptr);
}

TEST_F(WorldTest, SceneOrderTellsWhatIsDrawnOver) {
  Object& first = world.CreateRoot("first");
  Object& a = first.AddChild("a");
  Object& a1 = a.AddChild("a1");
  Object& b = first.AddChild("b");
  Object& second = world.CreateRoot("second");
  // Scene order here is first, a, a1, b, second. The later object is drawn over the earlier one
  // whatever their depth, so b covers a1 although a1 is nested deeper.
  const struct {
    const Object *over, *under;
  } cases[] = {{&b, &a}, {&b, &a1}, {&a1, &a}, {&a, &first}, {&second, &b}, {&second, &first}};
  for (const auto& c : cases) {
    EXPECT_TRUE(c.over->DrawnAfter(*c.under)) << c.over->name << " over " << c.under->name;
    EXPECT_FALSE(c.under->DrawnAfter(*c.over)) << c.under->name << " under " << c.over->name;
  }
  // The order is strict: an object is not drawn after itself.
  EXPECT_FALSE(a.DrawnAfter(a));
}

TEST_F(WorldTest, DestroyDisablesFirst) {
  Object& root = world.AddRoot(Tree());
  Take();
  world.Destroy(*root.Child(0));
  engine.Frame(1 / 60.f, {});
  // Only the last call is compared, since the frame's own Start and Update calls precede it. It is
  // C's because a parent is disabled before its child.
  auto calls = Take();
  EXPECT_EQ(calls.back(), "C.OnDisable");
  EXPECT_EQ(world.Find("c"), nullptr);
}

// Destroys `victim` at once when disabled, as a component tearing down a sibling might.
struct DestroysOnDisable : Component {
  // Not owned. It must still be alive when this component is disabled, as OnDisable dereferences
  // it.
  Object* victim;
  explicit DestroysOnDisable(Object* v) : victim(v) {}
  void OnDisable() override { world().DestroyImmediate(*victim); }
};

// Many destroys in one frame, some under others and one destroyed at once by a callback while
// the frame's destroys run: each object is disabled once, last destroyed first, and freed once.
TEST_F(WorldTest, ManyDestroysInOneFrame) {
  Object& root = world.CreateRoot("strip");
  std::vector<Object*> arrows;
  for (int k = 0; k < 5; ++k) {
    Object& a = root.AddChild("a" + std::to_string(k));
    a.Add<Recorder>("A" + std::to_string(k));
    arrows.push_back(&a);
  }
  // g is destroyed twice over, by its own request and through its parent arrows[2], yet G may be
  // disabled only once.
  Object& under = arrows[2]->AddChild("g");
  under.Add<Recorder>("G");
  // Added after recorder A4 on the same object, so A4.OnDisable is noted first and A1.OnDisable
  // comes from inside this callback, while a1 is itself still waiting for destruction.
  arrows[4]->Add<DestroysOnDisable>(arrows[1]);
  Object& kept = root.AddChild("kept");
  Take();
  for (Object* a : arrows) world.Destroy(*a);
  world.Destroy(under);
  world.FlushDestroyed();
  // Requests came as a0 to a4, then g. g goes with its parent instead of first, a4 takes a1 along,
  // then a3, a2 with g, and a0 follow.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A4.OnDisable", "A1.OnDisable", "A3.OnDisable",
                                              "A2.OnDisable", "G.OnDisable", "A0.OnDisable"}));
  ASSERT_EQ(root.ChildCount(), 1);
  EXPECT_EQ(root.Child(0), &kept);
}

TEST_F(WorldTest, TagsAndFind) {
  Object& root = world.CreateRoot("root");
  Object& s1 = root.AddChild("s1");
  s1.tag = "Star";
  Object& s2 = root.AddChild("s2");
  s2.tag = "Star";
  s2.SetActive(false);
  EXPECT_EQ(world.FindWithTag("Star"), (std::vector<Object*>{&s1}));
  EXPECT_EQ(world.Find("s2"), &s2);
  EXPECT_EQ(world.FindShown("s2"), nullptr);
}

TEST_F(WorldTest, WorldPositionFollowsParents) {
  Object& root = world.CreateRoot("root");
  root.localPosition = {10, 0, 0};
  root.localRotation = 90;
  Object& child = root.AddChild("c");
  child.localPosition = {1, 0, 0};
  // The child's (1, 0) turned by the root's 90 degrees is (0, 1); adding the root's (10, 0) gives
  // (10, 1).
  Vec3 p = child.WorldPosition();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  // The way back: (12, 0) less (10, 0) is (2, 0), and turning that by -90 degrees gives the local
  // (0, -2).
  child.SetWorldPosition({12, 0, 0});
  EXPECT_NEAR(child.localPosition.x, 0, 1e-5);
  EXPECT_NEAR(child.localPosition.y, -2, 1e-5);
}

struct Spawner : Component {
  void Update() override {
    // Awake and OnEnable run at once inside this Update, while Start and Update wait for the next
    // frame.
    if (!done) object().AddChild("late").Add<Recorder>("L");
    // Without this the second frame would add another child and record a second L.Awake.
    done = true;
  }
  bool done = false;
};

TEST_F(WorldTest, ComponentsAddedDuringUpdateStartNextFrame) {
  world.CreateRoot("s").Add<Spawner>();
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (std::vector<std::string>{"L.Start", "L.Update"}));
}

// Each frame's call list is made once; a callback that hides or disables a component later in
// it keeps that one from being called for the rest of the frame.
struct Hider : Component {
  std::function<void()> act;
  void Update() override {
    g_calls.push_back("H.Update");
    // Clears `act` before calling it, so it runs in one frame only and later frames just record
    // H.Update.
    if (act) std::exchange(act, nullptr)();
  }
};

TEST_F(WorldTest, UpdatesSkipWhatAnEarlierUpdateHidOrDisabled) {
  using V = std::vector<std::string>;
  Object& root = world.AddRoot(Tree());
  // The hider sits on the root after A, so it updates after A and before B and C, in time to
  // affect those two.
  Hider& h = root.Add<Hider>();
  Object& b = *root.Child(0);
  engine.Frame(1 / 60.f, {});
  Take();
  h.act = [&] { b.SetActive(false); };
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (V{"A.Update", "H.Update", "B.OnDisable", "C.OnDisable"}));
  b.SetActive(true);
  Take();
  // Disables the component, not its object: c stays shown, so C still updates.
  h.act = [&] { b.Components()[0]->SetEnabled(false); };
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (V{"A.Update", "H.Update", "B.OnDisable", "C.Update"}));
  // B is still disabled from the step before and stays silent. C gets its update because c remains
  // in the tree until the destroys are carried out.
  h.act = [&] { world.Destroy(*b.Child(0)); };  // at the end of the frame
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (V{"A.Update", "H.Update", "C.Update", "C.OnDisable"}));
  engine.Frame(1 / 60.f, {});
  EXPECT_EQ(Take(), (V{"A.Update", "H.Update"}));
}

}  // namespace
}  // namespace sp
