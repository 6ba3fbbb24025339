/*
 * Builds small scenes in an Engine's world and checks what BuildDrawList makes of them: which
 * sprites are drawn, in what order, where, and in what colour. The later tests change a scene step
 * by step and build again into the same list, because vertices and the set of drawables are kept
 * between frames and must follow the tree. The last test asks DrawInputs the cheaper question of
 * whether anything drawn has changed since it was last asked.
 */
#include "platform/render/graphic.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"

namespace sp {
namespace {

// The expected values follow from a 720 by 1280 screen whose centre, (360, 640), shows the
// camera's position. ScreenToWorld must undo ToScreen, so the pixel found for the dot has to lead
// back to (1, 2).
TEST(DrawList, CameraMapsWorldUnitsToPixels) {
  Engine e;
  auto& cam = e.world.CreateRoot("cam").Add<Camera>();
  cam.orthographicSize = 8;  // 1280 / 16 = 80 px per unit
  Object& dot = e.world.CreateRoot("dot");
  dot.localPosition = {1, 2, 0};
  ScreenPoint s = ToScreen(e.world, dot);
  EXPECT_FLOAT_EQ(s.p.x, 360 + 80);
  // Screen y grows downwards while world y grows upwards, so two units up at 80 pixels each are
  // subtracted: 640 - 160 = 480.
  EXPECT_FLOAT_EQ(s.p.y, 640 - 160);
  Vec2 back = ScreenToWorld(e.world, s.p);
  EXPECT_FLOAT_EQ(back.x, 1);
  EXPECT_FLOAT_EQ(back.y, 2);
}

TEST(DrawList, OrderWorldBySortingOrderThenUiInSceneOrder) {
  Engine e;
  e.world.CreateRoot("cam").Add<Camera>();
  // The canvas is made before the world sprites, and "front" before "back", so the expected order
  // cannot come from creation order alone.
  Object& ui = e.world.CreateRoot("canvas");
  ui.Add<Canvas>();
  ui.AddChild("button").Add<Sprite>(Share(shapes::Rect({10, 10}, Rgb(0x0000ff))));
  e.world.CreateRoot("front").Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0xff0000))), Color{}, 5);
  e.world.CreateRoot("back").Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0x00ff00))), Color{}, 1);
  Object& hidden = e.world.CreateRoot("hidden");
  // If the inactive object were drawn, its quad would add six vertices and the count would be 24.
  hidden.Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0xffffff))));
  hidden.SetActive(false);
  DrawList list;
  BuildDrawList(e.world, list);
  // A Rect is two triangles, or six vertices, so the three quads start at vertices 0, 6 and 12.
  // The checks below tell them apart by the one colour channel each has set.
  ASSERT_EQ(list.vertices.size(), 18u);  // three quads, merged into one command
  EXPECT_EQ(list.vertices[0].g, 255);    // back (order 1)
  EXPECT_EQ(list.vertices[6].r, 255);    // front (order 5)
  EXPECT_EQ(list.vertices[12].b, 255);   // UI last
  // Canvas units are pixels here, measured from the screen's centre. The button is 10 wide and a
  // Rect's first vertex is its lower left corner, hence 360 - 5.
  EXPECT_FLOAT_EQ(list.vertices[12].x, 360 - 5);
}

TEST(DrawList, BarsTakeThePlainLayersThatCoverTheScreen) {
  struct Case {
    const char* what;
    Vec2 size;
    Color colour;
    float tint;
    int barR;  // the bars' red; the clear colour's red is 200
  };
  // The bars' red is 200 * (1 - alpha), where alpha is the layer's own alpha times its tint: 0.5
  // gives 100, and 1 * 0.25 gives 150. The card is 600 wide on a 720 screen, so it leaves the bars
  // at 200 although it is opaque.
  const Case cases[] = {
      {"no layer", {0, 0}, {}, 1, 200},
      {"a dim over the screen", {720, 1280}, {0, 0, 0, 0.5f}, 1, 100},
      {"a dim faded by its tint", {720, 1280}, {0, 0, 0, 1}, 0.25f, 150},
      {"an opaque layer", {800, 1400}, {0, 0, 0, 1}, 1, 0},
      {"a card smaller than the screen", {600, 1280}, {0, 0, 0, 1}, 1, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e;
    e.world.CreateRoot("cam").Add<Camera>().background = Rgb(0xc8c8c8);
    Object& ui = e.world.CreateRoot("canvas");
    ui.Add<Canvas>();
    // A width of zero stands for the case without a layer, where the canvas stays empty.
    if (c.size.x > 0)
      ui.AddChild("layer").Add<Sprite>(Share(shapes::Rect(c.size, c.colour)),
                                       Color{1, 1, 1, c.tint});
    DrawList list;
    BuildDrawList(e.world, list);
    // The layer must change the bars only; the clear colour stays the camera's background.
    EXPECT_EQ(list.clearR, 200);
    // One step of tolerance leaves room for rounding the blended colour to a whole number.
    EXPECT_NEAR(list.barR, c.barR, 1);
    // The background is grey and the layers are black, so red and blue must stay equal after
    // blending.
    EXPECT_EQ(list.barR, list.barB);
  }
  // A shaded layer (a gradient) leaves the bars alone.
  Engine e;
  e.world.CreateRoot("cam").Add<Camera>().background = Rgb(0xc8c8c8);
  Object& ui = e.world.CreateRoot("canvas");
  ui.Add<Canvas>();
  // With radius 0 this covers exactly the same area as the dim above, so only its shading can be
  // the reason it is passed over.
  ui.AddChild("sky").Add<Sprite>(
      Share(shapes::RoundedRectGradient({720, 1280}, 0, Rgb(0x000000), Rgb(0xffffff), 1)));
  DrawList list;
  BuildDrawList(e.world, list);
  EXPECT_EQ(list.barR, 200);
}

TEST(DrawList, FillAmountClipsFromTheLeft) {
  Engine e;
  Object& ui = e.world.CreateRoot("canvas");
  ui.Add<Canvas>();
  auto& bar = ui.AddChild("bar").Add<Sprite>(Share(shapes::Rect({100, 10}, Rgb(0xffffff))));
  bar.fillAmount = 0.25f;
  DrawList list;
  BuildDrawList(e.world, list);
  float maxX = 0;
  for (auto& v : list.vertices) maxX = std::max(maxX, v.x);
  // The bar spans 310 to 410. A quarter of its 100 pixels is 25, which puts the right edge at 335
  // while the left edge stays in place.
  EXPECT_FLOAT_EQ(maxX, 360 - 50 + 25);
  bar.fillAmount = 0;
  // The same list is used again, so this also shows that a build clears what the last one left.
  BuildDrawList(e.world, list);
  EXPECT_TRUE(list.vertices.empty());
}

// The drawables are found again only when the tree changes; each kind of change must show.
TEST(DrawList, FollowsTreeChangesBetweenFrames) {
  Engine e;
  MeshRef quad = Share(shapes::Rect({1, 1}, Rgb(0xffffff)));
  Object& a = e.world.CreateRoot("a");
  auto& sprite = a.Add<Sprite>(quad);
  DrawList list;
  // Rebuilds into the one shared list and counts six vertices to a quad, so each call stands for a
  // new frame.
  auto quads = [&] {
    BuildDrawList(e.world, list);
    return list.vertices.size() / 6;
  };
  EXPECT_EQ(quads(), 1u);
  a.AddChild("b").Add<Sprite>(quad);
  EXPECT_EQ(quads(), 2u);
  // The second sprite goes on an object that is already in the tree: the set of components changes
  // while the set of objects does not.
  a.Child(0)->Add<Sprite>(quad);
  EXPECT_EQ(quads(), 3u);
  sprite.SetEnabled(false);
  EXPECT_EQ(quads(), 2u);
  // Both of the child's sprites go with it, and the sprite of "a" is still disabled, so nothing is
  // left.
  a.Child(0)->SetActive(false);
  EXPECT_EQ(quads(), 0u);
  // Shown again before it is destroyed, so the zero below comes from the destruction and not from
  // the object being inactive.
  a.Child(0)->SetActive(true);
  e.world.Destroy(*a.Child(0));
  e.world.FlushDestroyed();
  EXPECT_EQ(quads(), 0u);
  sprite.SetEnabled(true);
  EXPECT_EQ(quads(), 1u);
}

// Sprites keep their vertices from frame to frame; a list built after every change must equal
// one built once, at the end, by a world that never drew before.
TEST(DrawList, KeptVerticesEqualAFreshBuildAfterEveryChange) {
  // Each Scene owns its engine, and its pointers refer to objects inside that engine's world. The
  // steps take a Scene as their argument so that the same change can be made to the kept scene and
  // to a fresh one.
  struct Scene {
    Engine e;
    Camera* cam;
    Object *board, *tile, *star, *button;
    Sprite *tileSprite, *starSprite, *barSprite;
    Scene() {
      cam = &e.world.CreateRoot("cam").Add<Camera>();
      board = &e.world.CreateRoot("board");
      tile = &board->AddChild("tile");
      tileSprite = &tile->Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0x336699))));
      star = &board->AddChild("star");
      starSprite = &star->Add<Sprite>(Share(shapes::Star({0, 0}, 0.5f, 0.2f, Rgb(0xffcc00))));
      star->localPosition = {1, 0, 0};
      Object& canvas = e.world.CreateRoot("canvas");
      canvas.Add<Canvas>();
      button = &canvas.AddChild("button");
      button->Add<Sprite>(Share(shapes::RoundedRect({120, 60}, 12, Rgb(0x44aa44))));
      button->AddChild("label").Add<Text>("Play", 32);
      barSprite =
          &canvas.AddChild("bar").Add<Sprite>(Share(shapes::Rect({200, 20}, Rgb(0xffffff))));
    }
  };
  // The steps build on one another and must stay in this order: "star shown" needs the star
  // hidden, and "tile made again" needs it destroyed. A change undone by a later step, such as the
  // colour or the fill, checks the way back as well.
  const std::vector<std::pair<const char*, std::function<void(Scene&)>>> steps = {
      {"nothing", [](Scene&) {}},
      {"parent moved", [](Scene& s) { s.board->localPosition.x += 0.25f; }},
      {"child turned", [](Scene& s) { s.star->Rotate(15); }},
      {"child scaled",
       [](Scene& s) {
         s.tile->localScale = {1.5f, 1.5f};
       }},
      {"camera moved", [](Scene& s) { s.cam->object().localPosition.y = 0.5f; }},
      {"camera size", [](Scene& s) { s.cam->orthographicSize = 5; }},
      {"colour",
       [](Scene& s) {
         s.starSprite->color = {1, 0.5f, 0.5f, 0.75f};
       }},
      {"colour back", [](Scene& s) { s.starSprite->color = {}; }},
      {"fill", [](Scene& s) { s.barSprite->fillAmount = 0.4f; }},
      {"fill whole", [](Scene& s) { s.barSprite->fillAmount = 1; }},
      {"mesh",
       [](Scene& s) {
         s.tileSprite->mesh = Share(shapes::Circle({0, 0}, 0.5f, Rgb(0x993366)));
       }},
      {"button moved",
       [](Scene& s) {
         // The label is the button's child, so its text has to move too; the comparison of texts
         // checks that.
         s.button->localPosition = {10, -40, 0};
       }},
      {"star hidden", [](Scene& s) { s.star->SetActive(false); }},
      {"star moved while hidden", [](Scene& s) { s.star->localPosition.x = -1; }},
      {"star shown", [](Scene& s) { s.star->SetActive(true); }},
      {"sprite disabled", [](Scene& s) { s.tileSprite->SetEnabled(false); }},
      {"sprite enabled", [](Scene& s) { s.tileSprite->SetEnabled(true); }},
      {"tile destroyed",
       [](Scene& s) {
         // From here until the next step sets them again, `tile` and `tileSprite` point to a
         // destroyed object, so no step may be put between the two that uses them.
         s.e.world.Destroy(*s.tile);
         s.e.world.FlushDestroyed();
       }},
      {"tile made again in its place",
       [](Scene& s) {
         s.tile = &s.board->AddChild("tile");
         // The mesh differs from the destroyed tile's, so vertices kept from the old sprite would
         // show up as a mismatch.
         s.tileSprite = &s.tile->Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0x663399))));
       }},
      {"sorting order", [](Scene& s) { s.starSprite->sortingOrder = -1; }},
  };
  // Compares floats exactly, which works because both scenes went through the same arithmetic in
  // the same order. The size checks are ASSERTs: they leave the lambda before a loop could index
  // past the end of the shorter list.
  auto same = [](const DrawList& a, const DrawList& b) {
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    for (size_t k = 0; k < a.vertices.size(); ++k) {
      const DrawVertex &p = a.vertices[k], &q = b.vertices[k];
      ASSERT_TRUE(p.x == q.x && p.y == q.y && p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a)
          << "vertex " << k;
    }
    ASSERT_EQ(a.commands.size(), b.commands.size());
    for (size_t k = 0; k < a.commands.size(); ++k)
      EXPECT_TRUE(a.commands[k].kind == b.commands[k].kind &&
                  a.commands[k].first == b.commands[k].first &&
                  a.commands[k].count == b.commands[k].count)
          << "command " << k;
    ASSERT_EQ(a.texts.size(), b.texts.size());
    for (size_t k = 0; k < a.texts.size(); ++k)
      EXPECT_TRUE(a.texts[k].text == b.texts[k].text && a.texts[k].x == b.texts[k].x &&
                  a.texts[k].y == b.texts[k].y && a.texts[k].pixelSize == b.texts[k].pixelSize)
          << "text " << k;
  };
  // This scene and its list live through the whole loop and are drawn after every step, so
  // whatever is kept between frames is put to use.
  Scene kept;
  DrawList keptList;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].first);
    steps[i].second(kept);
    BuildDrawList(kept.e.world, keptList);
    Scene fresh;
    // Replays every step up to and including this one without drawing in between. At i = 3 the
    // fresh scene has had four changes and is then built once.
    for (size_t j = 0; j <= i; ++j) steps[j].second(fresh);
    DrawList freshList;
    BuildDrawList(fresh.e.world, freshList);
    same(keptList, freshList);
  }
}

// Changed compares the world with what it saw at the last call and remembers the new state, so
// asking twice in a row must give true and then false.
TEST(DrawInputs, ReportsEveryChangeOfWhatIsDrawn) {
  Engine e;
  auto& cam = e.world.CreateRoot("cam").Add<Camera>();
  Object& canvasObject = e.world.CreateRoot("canvas");
  auto& canvas = canvasObject.Add<Canvas>();
  Object& panel = canvasObject.AddChild("panel");
  auto& label = panel.AddChild("label").Add<Text>("Level 1", 32);
  Object& world = e.world.CreateRoot("world");
  auto& sprite = world.AddChild("tile").Add<Sprite>(Share(shapes::Rect({1, 1}, Rgb(0xffffff))));
  Object& hidden = e.world.CreateRoot("hidden");
  hidden.SetActive(false);

  // The changes run in this order on one world. "object shown" relies on the panel having been
  // hidden just before, and the added star borrows the mesh of a sprite that is disabled by then.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"parent moved", [&] { world.localPosition.x += 0.01f; }},
      {"parent turned", [&] { panel.Rotate(1); }},
      {"parent scaled", [&] { panel.localScale.y = 2; }},
      {"colour", [&] { sprite.color.a = 0.5f; }},
      {"fill", [&] { sprite.fillAmount = 0.5f; }},
      {"sorting order", [&] { sprite.sortingOrder = 3; }},
      {"mesh",
       [&] {
         sprite.mesh = Share(shapes::Rect({2, 1}, Rgb(0xffffff)));
       }},
      {"text", [&] { label.text = "Level 2"; }},
      {"text size", [&] { label.size = 40; }},
      {"text style", [&] { label.bold = true; }},
      {"canvas order", [&] { canvas.sortingOrder = -1; }},
      {"camera size", [&] { cam.orthographicSize = 7; }},
      {"camera background", [&] { cam.background = Rgb(0x102030); }},
      {"object hidden", [&] { panel.SetActive(false); }},
      {"object shown", [&] { panel.SetActive(true); }},
      {"sprite disabled", [&] { sprite.SetEnabled(false); }},
      {"child added", [&] { world.AddChild("star").Add<Sprite>(sprite.mesh); }},
  };
  DrawInputs inputs;
  // The first call has nothing earlier to compare with, so it counts as a change.
  EXPECT_TRUE(inputs.Changed(e.world));
  EXPECT_FALSE(inputs.Changed(e.world));
  for (auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(inputs.Changed(e.world)) << what;
    // Without this second call, a Changed that returned true every time would pass the test.
    EXPECT_FALSE(inputs.Changed(e.world)) << what << ", then nothing";
  }
  hidden.localPosition.x = 5;  // not shown: nothing to draw changed
  EXPECT_FALSE(inputs.Changed(e.world));
}

}  // namespace
}  // namespace sp
