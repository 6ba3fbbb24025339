// The paged scrollers in a real engine frame: opening page from progress, layout, snapping after
// drags fed as pointer input, previous/next buttons, page icons and the configuration warnings.
#include "frontend/scroll_snap_rect.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/ui_system.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

constexpr float kFrame = 1.0f / 60;
const char* kCountWarning =
    "Different count of pages and selection icons - will not show page selection";
const char* kDirectionWarning =
    "Confusing setting of horizontal/vertical direction. Default set to horizontal.";

// One test's scene in data. The defaults give a horizontal view of four 720-unit pages with no
// stored progress and no page icons, so a case names only what it changes. Designated initializers
// must follow the order of the fields here.
struct SnapSetup {
  std::map<std::string, int32_t> prefs = {};
  bool sixty = false;  // ScrollSnapRect_2 instead of ScrollSnapRect
  int typeN = 0;
  int pages = 4;
  Vec2 view{720, 600};
  bool horizontal = true, vertical = false;
  // 0 would still create an icon parent, only without children; -1 leaves the pointer null.
  int icons = -1;  // children of the icon parent; -1: no icon parent
  int iconWithoutImage = -1;
  bool images = false;  // both icon images set
};

struct SnapScene : test::SceneHarness {
  // Builds a canvas with the scroll view (pages, optional icons and buttons) and runs one frame.
  void Build(const SnapSetup& s) {
    // Progress is stored before the view exists, so the opening in the first frame already finds
    // it.
    for (auto& [k, v] : s.prefs) store.Write(k, v);
    Object& canvas = engine.world.CreateRoot("Canvas");
    canvas.Add<Canvas>();
    view = &canvas.AddChild("view");
    view->rectSize = s.view;
    view->Add<Sprite>(Share(shapes::Rect(s.view, {}))).raycastTarget = true;
    scroll = &view->Add<ScrollRect>();
    scroll->horizontal = s.horizontal;
    scroll->vertical = s.vertical;
    if (s.sixty)
      snap = &view->Add<ScrollSnapRect_2>();
    else
      snap = &view->Add<ScrollSnapRect>();
    snap->TypeN = s.typeN;
    // Set to a page that does not exist, so a test can tell whether the opening replaced it.
    snap->startingPage = kSceneStartingPage;
    container = &view->AddChild("container");
    scroll->content = container;
    for (int i = 0; i < s.pages; ++i)
      container->AddChild("page" + std::to_string(i)).rectSize = s.view;

    if (s.images) {
      snap->unselectedPage = unselected;
      snap->selectedPage = selected;
    }
    if (s.icons >= 0) {
      snap->pageSelectionIcons = &canvas.AddChild("icons");
      for (int i = 0; i < s.icons; ++i) {
        Object& icon = snap->pageSelectionIcons->AddChild("icon" + std::to_string(i));
        // The icon left without a Sprite still counts as a child, so the number of icons matches
        // the pages and only its image is missing.
        if (i != s.iconWithoutImage) icon.Add<Sprite>(initial);
      }
    }
    snap->prevButton = &MakeButton(canvas, "prev", {-200, -500});
    snap->nextButton = &MakeButton(canvas, "next", {200, -500});
    // The one frame runs after all fields and children are in place; the tests look at the state
    // it leaves.
    engine.Frame(kFrame, {});
  }

  static Button& MakeButton(Object& parent, const std::string& name, Vec2 at) {
    Object& o = parent.AddChild(name);
    o.localPosition = {at.x, at.y, 0};
    o.rectSize = {100, 80};
    o.Add<Sprite>(Share(shapes::Rect(o.rectSize, {}))).raycastTarget = true;
    return o.Add<Button>();
  }

  void Step(bool down, bool held, bool up, Vec2 ui) {
    // `ui` is measured from pointer position (360, 640). The "prev" button at (-200, -500) is
    // therefore hit at (160, 140).
    engine.Frame(kFrame, {down, held, up, {360 + ui.x, 640 + ui.y}, {}});
  }
  // A horizontal drag from the viewport's centre over `frames` frames, then release.
  void Drag(float dx, int frames) {
    // The press takes a frame of its own at the start point, and the release repeats the last held
    // point. With 12 frames the release comes 13 frames after the press, about 0.22 s; with 30
    // frames it comes after about 0.52 s.
    Step(true, true, false, {0, 0});
    for (int k = 1; k <= frames; ++k) Step(false, true, false, {dx * k / frames, 0});
    Step(false, false, true, {dx, 0});
  }
  void Tap(const Object& o) {
    // The local position serves as the pointer position, which holds only for direct children of
    // the canvas, as both buttons are.
    Vec2 ui{o.localPosition.x, o.localPosition.y};
    Step(true, true, false, ui);
    Step(false, false, true, ui);
  }
  void Settle() {
    // Bounded to 600 frames, ten seconds of game time, so a snap that never ends fails instead of
    // hanging. With no snap under way it returns at once. The ASSERT leaves only this helper; the
    // calling test goes on.
    for (int k = 0; k < 600 && snap->_lerp; ++k) engine.Frame(kFrame, {});
    ASSERT_FALSE(snap->_lerp) << "the snap never arrived";
  }
  Vec2 ContainerAt() const { return container->localPosition.xy(); }
  // Counts the icons that show `image`; icons without a Sprite are passed over. It needs an icon
  // parent, so callers check for one first.
  int Marked(const MeshRef& image) const {
    int n = 0;
    for (int i = 0; i < snap->pageSelectionIcons->ChildCount(); ++i)
      if (auto* s = snap->pageSelectionIcons->Child(i)->Get<Sprite>(); s && s->mesh == image) ++n;
    return n;
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (auto& l : log.lines)
      if (l.level == LogLevel::Warning) out.push_back(l.text);
    return out;
  }

  // Above the page indexes of every setup here, which have at most four pages.
  static constexpr int kSceneStartingPage = 9;
  // Three different sizes, so that an icon's rectSize also shows which image it was given.
  const MeshRef initial = Share(shapes::Rect({10, 10}, {}));
  const MeshRef unselected = Share(shapes::Rect({20, 20}, {}));
  const MeshRef selected = Share(shapes::Rect({30, 36}, {}));
  // The engine belongs to the base class and is built before this member, so the capture is in
  // place before Build runs.
  LogCapture log{engine.log};
  Object* view = nullptr;
  Object* container = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollSnapBase* snap = nullptr;
};

// In the LevelN8 cases a page holds 20 levels: 19 / 20 is page 0 and 20 / 20 is page 1. 80 / 20
// would be page 4, one past the end, so the last page, 3, is expected, and the same for 81.
TEST(Snap, OpensOnThePageHoldingTheNextLevel) {
  const std::map<std::string, int32_t> all40 = {
      {"LevelN1", 40}, {"LevelN2", 40}, {"LevelN3", 40}, {"LevelN4", 40}, {"LevelN5", 40}};
  struct Case {
    SnapSetup setup;
    int page;  // -1: no page change
  } cases[] = {
      {{.prefs = {{"LevelN8", 19}}}, 0},
      {{.prefs = {{"LevelN8", 20}}}, 1},
      {{.prefs = {{"LevelN8", 80}}}, 3},
      {{.prefs = {{"LevelN8", 81}}}, 3},
      {{.prefs = {{"LevelN3", 60}}, .sixty = true, .typeN = 3, .pages = 3}, 2},
      {{.prefs = {{"LevelN1", 61}}, .sixty = true, .typeN = 1, .pages = 3}, 2},
      {{.prefs = all40, .sixty = true, .typeN = 5, .pages = 3}, -1},
  };
  for (const Case& c : cases) {
    SnapScene t;
    t.Build(c.setup);
    SCOPED_TRACE(c.setup.prefs.begin()->first + " " +
                 std::to_string(c.setup.prefs.begin()->second) + " TypeN " +
                 std::to_string(c.setup.typeN));
    // For three pages this is x = 1080, while the pages are shown at 720, 0 and -720, so a
    // container moved to any page would fail here.
    if (c.page < 0) {
      // Where the layout put it: half the container's length.
      EXPECT_EQ(t.ContainerAt(), (Vec2{720.0f * c.setup.pages / 2, 0}));
      EXPECT_EQ(t.snap->startingPage, SnapScene::kSceneStartingPage);
    } else {
      EXPECT_EQ(t.snap->_currentPage, c.page);
      EXPECT_EQ(t.snap->startingPage, c.page);
      // Checked after a single frame: the opening puts the container on the page directly instead
      // of sliding there.
      EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[c.page]);
    }
  }
}

// The width 301.7 is cut to 301 before anything is derived from it. The container is 3 * 301 = 903
// long and sits at half of that, 451.5 cut to 451. As 451 is no page's position, the test also
// shows that no page was opened.
TEST(Snap, LayoutInWholeUnitsAlongTheScrollDirection) {
  SnapScene t;
  t.Build({.sixty = true, .pages = 3, .view = {301.7f, 500}});
  EXPECT_EQ(t.snap->_fastSwipeThresholdMaxLimit, 301);
  EXPECT_EQ(t.container->rectSize, (Vec2{903, 0}));
  EXPECT_EQ(t.ContainerAt(), (Vec2{451, 0}));
  const float pageX[] = {-301, 0, 301};
  ASSERT_EQ(t.snap->_pagePositions.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.container->Child(i)->localPosition.x, pageX[i]);
    // A page is shown by moving the container the opposite way, hence the changed sign.
    EXPECT_EQ(t.snap->_pagePositions[i], (Vec2{-pageX[i], 0}));
  }
}

// Exactly one direction must be set on the scroll view. With both or neither the layout falls back
// to horizontal and warns.
TEST(Snap, DirectionFromTheScrollView) {
  struct Case {
    bool h, v, horizontal, warned;
  } cases[] = {{true, false, true, false},
               {false, true, false, false},
               {true, true, true, true},
               {false, false, true, true}};
  for (const Case& c : cases) {
    SnapScene t;
    // A complete pack: the view opens on the last page.
    t.Build(
        {.prefs = {{"LevelN8", 80}}, .view = {720, 500.9f}, .horizontal = c.h, .vertical = c.v});
    SCOPED_TRACE(std::to_string(c.h) + std::to_string(c.v));
    EXPECT_EQ(t.snap->_horizontal, c.horizontal);
    // The whole list is compared, so a second warning fails too. These setups have neither icons
    // nor icon images, which must not raise the count warning.
    EXPECT_EQ(t.Warnings(),
              c.warned ? std::vector<std::string>{kDirectionWarning} : std::vector<std::string>{});
    if (!c.horizontal) {
      // Stacked top to bottom, 500 units a page.
      EXPECT_EQ(t.container->rectSize, (Vec2{0, 2000}));
      EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[3]);
      // The height 500.9 is cut to 500. Page i lies at 1000 - 250 - 500 * i, which gives 750, 250,
      // -250 and -750, so page 3 is shown with the container at +750.
      EXPECT_EQ(t.container->Child(1)->localPosition.y, 250);
      EXPECT_EQ(t.snap->_pagePositions[3], (Vec2{0, 750}));
    }
  }
}

// A swipe turns one page only if it is quick, long enough and no longer than a page; otherwise the
// nearest page wins. From page 1 at x = 360, a slow -400 leads to -40, which is 320 from page 2
// and 400 from page 1. With 200-unit pages, -350 leads from 300 to -50, nearest to page 2 at -100,
// where a swipe would have stopped at page 1.
TEST(Snap, DragEndsOnAPage) {
  struct Case {
    const char* what;
    float width;
    int32_t progress;
    float dx;
    int frames;
    int page;
  } cases[] = {
      {"fast swipe left, one page on", 720, 20, -150, 12, 2},
      {"fast swipe right, one page back", 720, 20, 150, 12, 0},
      {"slow drag, back to the nearest", 720, 20, -150, 30, 1},
      {"slow long drag, the nearest is the next", 720, 20, -400, 30, 2},
      {"fast but short, back to the nearest", 720, 20, -90, 6, 1},
      {"fast but longer than a page, the nearest", 200, 0, -350, 12, 2},
  };
  for (const Case& c : cases) {
    SnapScene t;
    t.Build({.prefs = {{"LevelN8", c.progress}}, .view = {c.width, 600}});
    SCOPED_TRACE(c.what);
    t.Drag(c.dx, c.frames);
    t.Settle();
    EXPECT_EQ(t.snap->_currentPage, c.page);
    EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[c.page]);
    // Speed left over from the drag would let the scroll view carry the container on, off the page
    // it has just reached.
    EXPECT_EQ(t.scroll->velocity, (Vec2{}));
    EXPECT_FALSE(t.snap->_dragging);
  }
}

// Progress 80 opens the last page and 0 the first. Each button is tried once at its end, where the
// page must stay, and once where it can move.
TEST(Snap, NextAndPreviousStayAtTheEnds) {
  struct Case {
    int32_t progress;
    bool next;
    int page;
  } cases[] = {{80, true, 3}, {0, false, 0}, {0, true, 1}, {80, false, 2}};
  for (const Case& c : cases) {
    SnapScene t;
    t.Build({.prefs = {{"LevelN8", c.progress}}});
    t.Tap(c.next ? t.snap->nextButton->object() : t.snap->prevButton->object());
    t.Settle();
    EXPECT_EQ(t.snap->_currentPage, c.page) << c.progress << (c.next ? " next" : " previous");
    EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[c.page]);
  }
}

TEST(Snap, SnapRunsOnGameTime) {
  SnapScene t;
  t.Build({});
  // With game time stopped the snap is requested but must not move the container for 30 frames.
  // Once time runs again, the same request must still finish.
  t.engine.time().timeScale = 0;
  t.snap->NextScreen();
  for (int k = 0; k < 30; ++k) t.engine.Frame(kFrame, {});
  EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[0]);
  t.engine.time().timeScale = 1;
  t.Settle();
  EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[1]);
}

TEST(Snap, IconsFollowThePage) {
  SnapScene t;
  // 45 / 20 opens page 2, so the third icon is the selected one.
  t.Build({.prefs = {{"LevelN8", 45}}, .icons = 4, .images = true});
  EXPECT_TRUE(t.Warnings().empty());
  Object& icons = *t.snap->pageSelectionIcons;
  EXPECT_EQ(icons.Child(2)->Get<Sprite>()->mesh, t.selected);
  EXPECT_EQ(icons.Child(2)->rectSize, (Vec2{30, 36}));
  // Opening a page changes only its own icon; the other three keep the image they were built with.
  // An icon gets the unselected image when its page is left, as the drag below shows for icon 2.
  EXPECT_EQ(t.Marked(t.initial), 3);

  t.Drag(-150, 12);
  t.Settle();
  EXPECT_EQ(icons.Child(2)->Get<Sprite>()->mesh, t.unselected);
  EXPECT_EQ(icons.Child(2)->rectSize, (Vec2{20, 20}));
  EXPECT_EQ(icons.Child(3)->Get<Sprite>()->mesh, t.selected);
  EXPECT_EQ(t.snap->_previousPageSelectionIndex, 3);
}

// A wrong number of icons, or no icon parent, warns and turns the page selection off. Missing icon
// images turn it off without a warning. A single icon without a Sprite warns but keeps the
// selection on for the others.
TEST(Snap, IconConfigurationFaults) {
  struct Case {
    SnapSetup setup;
    std::vector<std::string> warnings;
    bool shown;
  } cases[] = {
      {{.icons = 8, .images = true}, {kCountWarning}, false},
      {{.icons = -1, .images = true}, {kCountWarning}, false},
      {{.icons = 4}, {}, false},
      {{.icons = 4, .iconWithoutImage = 1, .images = true},
       {"Page selection icon at position 1 is missing Image component"},
       true},
  };
  for (const Case& c : cases) {
    SnapScene t;
    t.Build(c.setup);
    SCOPED_TRACE(std::to_string(c.setup.icons) + " icons");
    EXPECT_EQ(t.Warnings(), c.warnings);
    EXPECT_EQ(t.snap->_showPageSelection, c.shown);
    t.snap->NextScreen();  // page 1: the icon without an image, when there is one
    t.Settle();
    // Without an icon parent there is nothing to count, and Marked would follow a null pointer.
    if (!t.snap->pageSelectionIcons) continue;
    if (c.shown) {
      ASSERT_EQ(t.snap->_pageSelectionImages.size(), 4u);
      // The missing image keeps its place as a null entry, so list positions still match page
      // numbers. The selection must pass over it and still record page 1 as the previous one.
      EXPECT_EQ(t.snap->_pageSelectionImages[1], nullptr);
      EXPECT_EQ(t.snap->_previousPageSelectionIndex, 1);
    } else {
      EXPECT_EQ(t.Marked(t.selected) + t.Marked(t.unselected), 0);
    }
  }
}

TEST(Snap, ReopensOnTheNextLevelAfterProgress) {
  SnapScene t;
  t.Build({.prefs = {{"LevelN8", 5}}, .icons = 4, .images = true});
  EXPECT_TRUE(t.snap->isOne);
  EXPECT_EQ(t.snap->_currentPage, 0);
  // No frame runs between this write and the checks, so enabling the view must itself read the
  // progress, place the container and move the icon mark from page 0 to page 2.
  t.store.Write("LevelN8", 45);
  t.view->SetActive(false);
  t.view->SetActive(true);
  EXPECT_EQ(t.snap->_currentPage, 2);
  EXPECT_EQ(t.ContainerAt(), t.snap->_pagePositions[2]);
  EXPECT_EQ(t.snap->pageSelectionIcons->Child(2)->Get<Sprite>()->mesh, t.selected);
  EXPECT_EQ(t.snap->pageSelectionIcons->Child(0)->Get<Sprite>()->mesh, t.unselected);
}

}  // namespace
}  // namespace sp
