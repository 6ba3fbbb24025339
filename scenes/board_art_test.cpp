/*
 * Checks the art trees from the Make functions by slot, name, sorting order and pose. The
 * silhouette test lays tiles out as a board, then asks two independent point tests the same
 * question over a dense grid: what the shown meshes cover, and what the tile square swept by the
 * depth covers. The animation tests add an AnimationSystem to an Engine, step it in 60 Hz frames
 * and read states and transforms between the steps. The last test puts the parts into one world
 * and builds a draw list from it. Each test makes its own objects, so none depends on another
 * having run.
 */
#include "scenes/board_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/trigger_area.h"
#include "platform/render/graphic.h"

namespace sp::art {
namespace {

using Cell = std::pair<int, int>;  // row i (down), column j (right)

// Names come back in child order, so comparing the result with a list checks the slot numbers as
// well as the names.
std::vector<std::string> ChildNames(const Object& o) {
  std::vector<std::string> names;
  for (int k = 0; k < o.ChildCount(); ++k) names.push_back(o.Child(k)->name);
  return names;
}

// The object must carry a Sprite, because the result of Get is dereferenced unchecked; TopOrder
// tests for one first.
int SortingOrder(const Object& o) {
  return o.Get<Sprite>()->sortingOrder;
}

// The highest sorting order of any sprite in the subtree.
int TopOrder(const Object& o) {
  // -1000 lies below every constant in namespace order, so a node without a sprite never raises
  // the maximum of its subtree.
  int top = o.Get<Sprite>() ? SortingOrder(o) : -1000;
  for (int k = 0; k < o.ChildCount(); ++k) top = std::max(top, TopOrder(*o.Child(k)));
  return top;
}

TEST(BoardArt, TileSlotsAreInPlaceWithTheEdgesHidden) {
  auto tile = MakeTile();
  EXPECT_EQ(ChildNames(*tile),
            (std::vector<std::string>{"Face", "Star", "Glow", "Mark", "EdgeBottom", "EdgeRight",
                                      "CornerLowerRight", "Joint", "Collected"}));
  Object& star = *tile->Child(kTileStar);
  EXPECT_EQ(star.tag, "Star");
  EXPECT_TRUE(star.ActiveSelf());
  auto* area = star.Get<TriggerArea>();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->shape, TriggerArea::Shape::Circle);
  EXPECT_FLOAT_EQ(area->radius, 0.15f);
  EXPECT_EQ(star.localPosition, (Vec3{}));  // the pet's contact test reads the tile centre

  // Runs from the mark through the four edge pieces; the collected print sits after them and is
  // checked on its own below.
  for (int slot = tile_slot::kMark; slot <= kTileJoint; ++slot)
    EXPECT_FALSE(tile->Child(slot)->ActiveSelf()) << slot;
  EXPECT_FALSE(tile->Child(tile_slot::kCollected)->ActiveSelf());

  Object* label = tile->Child(tile_slot::kFace)->FindChild("Label");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->Get<Text>(), nullptr);
  EXPECT_EQ(label->Get<Text>()->text, "");
  EXPECT_NEAR(label->Get<Text>()->size, 0.45f, 1e-6);

  int face = SortingOrder(*tile->Child(tile_slot::kFace));
  // The whole subtree counts here, because an edge piece carries its ground shadow as a child and
  // that must stay under the face too.
  for (int slot = kTileEdgeBottom; slot <= kTileJoint; ++slot)
    EXPECT_LT(TopOrder(*tile->Child(slot)), face) << slot;
  EXPECT_GT(SortingOrder(star), face);
}

// ---- the block's silhouette -----------------------------------------------------------------

struct Board {
  std::map<Cell, std::unique_ptr<Object>> tiles;
  // Null means the cell is empty, which is how Lay detects an open side. The pointer is borrowed;
  // the map keeps ownership.
  Object* At(int i, int j) const {
    auto it = tiles.find({i, j});
    return it == tiles.end() ? nullptr : it->second.get();
  }
};

// Lays tiles out on the lattice (row i at y = -i, column j at x = j) and shows edge pieces the
// way the board does: 4 with no tile below, 5 with none to the right, 6 with both, 7 when 5 is
// shown and the up-right neighbour shows 4.
Board Lay(const std::vector<Cell>& cells) {
  Board b;
  for (Cell c : cells) {
    auto t = MakeTile();
    t->localPosition = {static_cast<float>(c.second), static_cast<float>(-c.first), 0};
    b.tiles[c] = std::move(t);
  }
  for (auto& [c, t] : b.tiles) {
    auto [i, j] = c;
    if (!b.At(i + 1, j)) t->Child(4)->SetActive(true);
    if (!b.At(i, j + 1)) t->Child(5)->SetActive(true);
    if (t->Child(4)->ActiveSelf() && t->Child(5)->ActiveSelf()) t->Child(6)->SetActive(true);
  }
  // Needs a second pass, since slot 7 depends on a neighbour's slot 4 and the first pass must have
  // settled all of those. With tiles at (1,0) and (0,1), cell (1,1) is empty: (1,0) shows 5, (0,1)
  // shows 4, so (1,0) also shows 7.
  for (auto& [c, t] : b.tiles) {
    Object* upRight = b.At(c.first - 1, c.second + 1);
    if (t->Child(5)->ActiveSelf() && upRight && upRight->Child(4)->ActiveSelf())
      t->Child(7)->SetActive(true);
  }
  return b;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto cross = [](Vec2 o, Vec2 u, Vec2 v) {
    return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
  };
  // Each value is twice the signed area of p with one edge. The point is outside when two of them
  // have opposite signs, so either winding works, and eps lets a point on an edge count as inside.
  float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  const float eps = 1e-6f;
  bool neg = d1 < -eps || d2 < -eps || d3<-eps, pos = d1> eps || d2 > eps || d3 > eps;
  return !(neg && pos);
}

// Drawn: inside a shown face or edge piece of some tile.
bool Drawn(const Board& b, Vec2 p) {
  for (auto& [c, t] : b.tiles) {
    // The face and the four edge pieces form the silhouette. Only each slot's own mesh is read, so
    // child shadows and the label do not count as drawn.
    for (int slot : {0, 4, 5, 6, 7}) {
      Object& o = *t->Child(slot);
      if (!o.ActiveSelf()) continue;
      // Moves the point into the piece's own space by translation alone, which holds while tiles
      // and pieces are neither rotated nor scaled.
      Vec2 q = p - t->localPosition.xy() - o.localPosition.xy();
      const Mesh& mesh = *o.Get<Sprite>()->mesh;
      if (q.x < mesh.min.x || q.y < mesh.min.y || q.x > mesh.max.x || q.y > mesh.max.y) continue;
      const auto& v = mesh.triangles;
      for (size_t k = 0; k + 2 < v.size(); k += 3)
        if (InTriangle(q, v[k].p, v[k + 1].p, v[k + 2].p)) return true;
    }
  }
  return false;
}

// Solid: inside some tile's square swept by the depth vector.
bool Solid(const Board& b, Vec2 p) {
  for (auto& [c, t] : b.tiles) {
    Vec2 q = p - t->localPosition.xy();
    // Undo the sweep: q = s + u * (dx, -dy) with s in the square and u in [0, 1].
    float uMin = 0, uMax = 1;
    // Narrows the range of u shared by both axes and returns false once it is empty. A negative
    // step, as for y, turns the bounds around, hence the swap; a zero step would divide by zero,
    // so it tests the value directly.
    auto clip = [&](float value, float step) {  // need -0.5 <= value - u * step <= 0.5
      if (step == 0) return value >= -0.5f && value <= 0.5f;
      float lo = (value - 0.5f) / step, hi = (value + 0.5f) / step;
      if (lo > hi) std::swap(lo, hi);
      uMin = std::max(uMin, lo), uMax = std::min(uMax, hi);
      return uMin <= uMax;
    };
    // For q = (0.55, 0), x needs u from 0.5 up and y allows all of 0 to 1, so the point is solid.
    // For q = (0.55, 0.49), y allows u only up to about 0.056, so it is not: the sweep slants away
    // from the upper right corner.
    if (clip(q.x, kTileDepth.x) && clip(q.y, -kTileDepth.y)) return true;
  }
  return false;
}

TEST(BoardArt, EdgePiecesMakeOneSolidBlockInEveryArrangement) {
  struct Case {
    const char* name;
    std::vector<Cell> cells;
  };
  // The diagonal and staircase cases bring slot 7 into play, and the ring leaves a hole at (1,1)
  // whose visible walls are slot 4 of (0,1) and slot 5 of (1,0).
  const Case cases[] = {
      {"single", {{0, 0}}},
      {"row", {{0, 0}, {0, 1}, {0, 2}}},
      {"column", {{0, 0}, {1, 0}, {2, 0}}},
      {"diagonal neighbours", {{1, 0}, {0, 1}}},
      {"block and L",
       {{2, 0},
        {2, 1},
        {2, 2},
        {3, 0},
        {3, 1},
        {3, 2},
        {4, 0},
        {4, 1},
        {4, 2},
        {1, 2},
        {0, 2},
        {0, 3},
        {0, 4}}},
      {"staircase", {{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 3}}},
      {"ring", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
  };
  for (const Case& c : cases) {
    Board b = Lay(c.cells);
    int wrong = 0;
    Vec2 first{};
    // An off-lattice grid, so no sample sits on a piece's border.
    for (float x = -1.0f + 0.0037f; x < 5.5f; x += 0.0213f) {
      for (float y = -5.5f + 0.0051f; y < 1.0f; y += 0.0197f) {
        // Fails both ways: on a gap inside the block and on a piece sticking out of it. The grid
        // reaches past the largest layout on all sides, so overhang is sampled too.
        if (Drawn(b, {x, y}) != Solid(b, {x, y})) {
          // Mismatches are counted and the first is kept, so a broken layout gives one failure
          // with a position instead of thousands.
          if (wrong++ == 0) first = {x, y};
        }
      }
    }
    EXPECT_EQ(wrong, 0) << c.name << ": first mismatch at (" << first.x << ", " << first.y << ")";
  }
}

// ---- pet ----------------------------------------------------------------------------------

struct PetWorld {
  Engine e;
  AnimationSystem anim;
  Object* pet;
  PetWorld() {
    e.AddSystem(&anim);
    pet = &e.world.AddRoot(MakePet());
  }
  // Steps whole frames, so the time that passes can exceed the request by up to about one frame.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) e.Frame(1.0f / 60, {});
  }
  // Returns the look's parent, the object to show or hide; the Animator sits one level lower, on
  // its Rig.
  Object& Look(int k) { return *pet->Child(0)->Child(k); }
};

TEST(BoardArt, PetHasThreeLooksEachUnderItsOwnParent) {
  auto pet = MakePet();
  EXPECT_EQ(pet->name, "Player");
  Object& visual = *pet->Child(0);
  EXPECT_EQ(visual.name, "Visual");
  EXPECT_EQ(ChildNames(visual), (std::vector<std::string>{"Hamster", "Cun", "Tho"}));
  EXPECT_TRUE(visual.Child(0)->ActiveSelf());
  EXPECT_FALSE(visual.Child(1)->ActiveSelf());
  EXPECT_FALSE(visual.Child(2)->ActiveSelf());
  for (int k = 0; k < 3; ++k) {
    Animator* a = LookAnimator(*pet, k);
    ASSERT_NE(a, nullptr) << k;
    EXPECT_EQ(a->object().Parent(), visual.Child(k));
    EXPECT_EQ(a->entry, "idle");
    EXPECT_FALSE(a->object().FindDescendant("LidL")->ActiveSelf());
  }
  EXPECT_EQ(LookAnimator(*pet, 3), nullptr);
  EXPECT_EQ(LookAnimator(*pet, -1), nullptr);
}

TEST(BoardArt, EveryReactionPlaysOnItsTriggerAndReturnsToIdleAtRest) {
  PetWorld w;
  for (int k = 0; k < 3; ++k) {
    for (int other = 0; other < 3; ++other) w.Look(other).SetActive(other == k);
    Animator& a = *LookAnimator(*w.pet, k);
    Object& body = *a.object().FindChild("Body");
    w.Run(0.3f);
    EXPECT_EQ(a.State(), "idle");
    for (const char* trigger : {"dong", "nhun", "dong2", "chopMat"}) {
      // Clears triggers left pending by earlier rounds, so that just the one set next can choose
      // the state.
      for (const char* t : {"dong", "nhun", "dong2", "chopMat"}) a.ResetTrigger(t);
      a.SetTrigger(trigger);
      w.Run(0.1f);
      EXPECT_EQ(a.State(), trigger) << k;
      if (std::string(trigger) == "chopMat") {
        EXPECT_TRUE(body.FindChild("LidL")->ActiveSelf());
        EXPECT_TRUE(body.FindChild("LidR")->ActiveSelf());
      }
      // With the 0.1 s above this makes about 0.75 s, so a reaction clip that takes longer to get
      // back to idle fails here.
      w.Run(0.65f);
      EXPECT_EQ(a.State(), "idle") << k << " " << trigger;
      EXPECT_FALSE(body.FindChild("LidL")->ActiveSelf());
      EXPECT_NEAR(body.localRotation, 0, 1e-4);
    }
  }
}

TEST(BoardArt, AReactionCutShortLeavesNoPoseBehind) {
  PetWorld w;
  Animator& a = *LookAnimator(*w.pet, 0);
  Object& body = *a.object().FindChild("Body");
  a.SetTrigger("chopMat");
  w.Run(0.1f);
  ASSERT_TRUE(body.FindChild("LidL")->ActiveSelf());
  a.SetTrigger("dong2");  // interrupts the blink with the lids down
  w.Run(0.1f);
  EXPECT_FALSE(body.FindChild("LidL")->ActiveSelf());
  // No frame runs between hiding the look and the check, so the rotation has to be reset within
  // SetActive itself.
  w.Look(0).SetActive(false);  // hidden mid-wiggle
  EXPECT_NEAR(body.localRotation, 0, 1e-4);
}

// ---- star burst, hint arrow, tutorial -------------------------------------------------------

TEST(BoardArt, StarFlyRigAimsIntoTheUpperHalfPlane) {
  auto fly = MakeStarFly();
  EXPECT_EQ(fly->name, "StarFly");
  EXPECT_FALSE(fly->ActiveSelf());
  EXPECT_EQ(fly->Child(0)->name, "Sprite");
  EXPECT_NE(fly->Child(0)->Get<Sprite>(), nullptr);
  EXPECT_EQ(fly->Child(0)->Get<Sprite>()->color, (Color{1, 1, 1, 1}));
  Object* centre = fly->FindChild("trans_Center");
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(ChildNames(*centre),
            (std::vector<std::string>{"tras_R", "tras_R_U", "tras_L", "tras_L_U", "tras_Target"}));
  // The two _U points stand 1 unit above their partners and no point lies below the centre, which
  // keeps the directions from the centre out of the lower half.
  EXPECT_EQ(centre->FindChild("tras_R")->localPosition, (Vec3{0.6f, 0, 0}));
  EXPECT_EQ(centre->FindChild("tras_R_U")->localPosition, (Vec3{0.6f, 1.0f, 0}));
  EXPECT_EQ(centre->FindChild("tras_L")->localPosition, (Vec3{-0.6f, 0, 0}));
  EXPECT_EQ(centre->FindChild("tras_L_U")->localPosition, (Vec3{-0.6f, 1.0f, 0}));
  EXPECT_EQ(centre->FindChild("tras_Target")->localPosition, (Vec3{}));
}

TEST(BoardArt, HintArrowPulsesAndRestsWhenSwitchedOff) {
  Engine e;
  AnimationSystem anim;
  e.AddSystem(&anim);
  Object& canvas = e.world.CreateRoot("Canvas");
  canvas.Add<Canvas>();
  Object& arrow = canvas.AddChild(MakeHintArrow());
  Object& image = *arrow.Child(0);
  EXPECT_EQ(image.name, "Image");
  EXPECT_EQ(image.Get<Sprite>()->color, (Color{1, 1, 1, 1}));
  const Mesh& mesh = *image.Get<Sprite>()->mesh;
  EXPECT_GT(mesh.max.x, 30);  // points right at rotation 0
  EXPECT_NEAR(mesh.max.x - mesh.min.x, 100, 20);

  auto* a = arrow.Get<Animator>();
  ASSERT_NE(a, nullptr);
  for (int k = 0; k < 20; ++k) e.Frame(1.0f / 60, {});
  EXPECT_EQ(a->State(), "pulse");
  EXPECT_GT(image.localScale.x, 1.05f);
  a->SetEnabled(false);
  // Read before another frame runs, so switching off must restore the scale at once; the 20 frames
  // after it show that the pulse does not carry on.
  EXPECT_EQ(image.localScale, (Vec2{1, 1}));
  for (int k = 0; k < 20; ++k) e.Frame(1.0f / 60, {});
  EXPECT_EQ(image.localScale, (Vec2{1, 1}));
}

TEST(BoardArt, TutorialHandSlidesTheWayOfItsStep) {
  const std::pair<int, Vec2> cases[] = {{1, {0, 1}}, {2, {0, -1}}, {3, {-1, 0}}, {4, {1, 0}}};
  std::set<std::string> names;
  for (auto [direction, way] : cases) {
    Engine e;
    AnimationSystem anim;
    e.AddSystem(&anim);
    Object& canvas = e.world.CreateRoot("Canvas");
    canvas.Add<Canvas>();
    Object& step = canvas.AddChild(MakeTutorialStep(direction));
    names.insert(step.name);
    Object& hand = *step.FindChild("Hand");
    // One frame lets the clip put the hand at its starting pose before that position is recorded.
    e.Frame(1.0f / 60, {});
    Vec3 start = hand.localPosition;
    for (int k = 0; k < 50; ++k) e.Frame(1.0f / 60, {});
    Vec3 moved = hand.localPosition - start;
    // The dot product is the travel along the expected way, and the cross product below is the
    // sideways drift. For direction 3, a move of (-200, 0) gives 200 along (-1, 0) and 0 across.
    EXPECT_GT(moved.x * way.x + moved.y * way.y, 150) << direction;
    EXPECT_NEAR(moved.x * way.y - moved.y * way.x, 0, 1e-3) << direction;
  }
  // The set drops duplicates, so four entries mean that each direction's step has its own name.
  EXPECT_EQ(names.size(), 4u);
}

TEST(BoardArt, BoardWithPetAndEffectsDraws) {
  Engine e;
  AnimationSystem anim;
  e.AddSystem(&anim);
  e.world.CreateRoot("Main Camera").Add<Camera>().orthographicSize = 6;
  Board b = Lay({{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}});
  Object& level = e.world.CreateRoot("Level");
  // Ownership moves to the level, which leaves null pointers in the map; b cannot be used for
  // lookups after this.
  for (auto& [c, t] : b.tiles) level.AddChild(std::move(t));
  e.world.AddRoot(MakePet());
  // The burst is built hidden, so it is switched on to take part in the draw list.
  e.world.AddRoot(MakeStarFly()).SetActive(true);
  Object& canvas = e.world.CreateRoot("Canvas");
  canvas.Add<Canvas>();
  canvas.AddChild(MakeHintArrow());
  canvas.AddChild(MakeTutorialStep(1));
  for (int k = 0; k < 10; ++k) e.Frame(1.0f / 60, {});
  DrawList list;
  BuildDrawList(e.world, list);
  EXPECT_FALSE(list.commands.empty());
  EXPECT_GT(list.vertices.size(), 3000u);
}

}  // namespace
}  // namespace sp::art
