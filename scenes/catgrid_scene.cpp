// The cat grid mode on the play screen, drawn by code in the board's style: raised cells in the
// pack's colours, the path as a rounded ribbon, hint dots and dashes, small decorations, the
// cat in three looks walking and standing, and the guide hand.
//
// objCatGrid (CatWalk, CatKeys)
//   0 CatBoardArea   tag "PanelGamePlay": the play area's surface, a raycast target
//   1 transCatBoard  scaled so that one unit is one cell; placed per level by CatLevelArt
//       0 catLevelParent / LevelCat (Hint, CatLevelArt: the cells' faces) / Cell0.. / BtnGrid
//       1 target
//       2 transCat / {0 "Ginger", 1 "Grey", 2 "Cream"} (Animator with "Index": 1 walk, 0 idle)
//       3 TayHuongDan / HandPop / Hand (hidden)
//       4 transBtnGrid (hidden): 63 buttons
//   2 btnHintCat
//
// A button (BtnGrid, a raycast target over 0.9 of its cell): 0..3 path connectors pointing
// left, right, up and down, each reaching the neighbour's centre; 4 "Decoration" / {"Flower",
// "Leaves"}; 5 "HintGroup" / {0..3 hint connectors to the cell's edge, 4 "HintDot"}; 6
// "VisitedHatch" (Clear cues).
#include "scenes/catgrid_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "catgrid/btn_grid.h"
#include "hints/cat_hint.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "levels/play_session.h"
#include "platform/anim/animator.h"
#include "platform/render/graphic.h"
#include "presentation/decorative_motion.h"
#include "presentation/display_settings.h"
#include "scenes/art.h"
#include "scenes/board_art.h"
#include "scenes/scene_kit.h"
#include "scenes/ui_art.h"
#include "shop/shop_rules.h"

namespace sp {

namespace {

using namespace shapes;
using namespace art::palette;
using P = AnimTrack::Prop;

// The play area between the top bar and the hint button, in reference pixels.
constexpr Vec2 kAreaCentre{0, 55};
constexpr Vec2 kAreaSize{670, 880};
constexpr float kLargestCell = 130;
constexpr int kButtons = kCatRows * kCatCols;
// How far a cell's block sides reach right and down, in cells.
constexpr Vec2 kDepth{0.08f, 0.15f};

Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

Mesh Capsule(Vec2 a, Vec2 b, float width, Color c) {
  Mesh m = Line(a, b, width, c);
  m.Add(Circle(a, width / 2, c, 16));
  m.Add(Circle(b, width / 2, c, 16));
  return m;
}

Mesh Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  Mesh m;
  m.Triangle(a, b, c, col);
  m.UpdateBounds();
  return m;
}

// ---- The cells' faces -----------------------------------------------------------------------

struct PackColours {
  Color top, bottom, rim, groove, side, sideDark;
};

// Sunny Meadow, Candy Beach, Misty Forest, Snowy Peak.
const std::array<PackColours, 4> kPackColours = {{
    {Rgb(0xf6fdea), Rgb(0xdcf1c0), Rgb(0xa9d98c), Rgb(0x92c877), Rgb(0x79b75d), Rgb(0x5c9a45)},
    {Rgb(0xfff6f9), Rgb(0xffdce7), Rgb(0xf4a9c1), Rgb(0xe995b0), Rgb(0xde86a5), Rgb(0xbf6688)},
    {Rgb(0xf3f9ff), Rgb(0xd9e9fb), Rgb(0xa3c5ec), Rgb(0x8db3e0), Rgb(0x7ea7d9), Rgb(0x5f87b9)},
    {kTileFaceTop, kTileFaceBottom, kTileRim, kTileGroove, kTileFront, kTileFrontDark},
}};

bool Has(const std::vector<Cell>& cells, Cell c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// Every cell a raised block: its side faces where no neighbour hides them, a rim and a lit face.
// Cell 0, where the cat starts, carries a paw print.
Mesh BoardFaces(const std::vector<Vec2>& centres, const PackColours& p) {
  std::vector<Cell> cells;
  for (Vec2 c : centres) cells.push_back(CatPositionToCell(c.x, c.y));
  Mesh m;
  // Shadows and sides first, so every face lies over its neighbours' sides.
  for (size_t k = 0; k < centres.size(); ++k) {
    Vec2 o = centres[k];
    Cell c = cells[k];
    m.Add(RoundedRect({1.0f, 1.0f}, 0.2f, WithAlpha(kInk, 0.12f), 6), o + Vec2{0.1f, -0.2f});
    if (!Has(cells, {c.i + 1, c.j})) {
      Mesh front = RoundedRectGradient({0.96f, 0.4f}, 0.16f, p.side, p.sideDark, 6);
      m.Add(front, o + Vec2{kDepth.x / 2, -0.5f + 0.2f - kDepth.y});
    }
    if (!Has(cells, {c.i, c.j + 1}))
      m.Add(RoundedRect({0.3f, 0.9f}, 0.14f, p.sideDark, 6),
            o + Vec2{0.35f + kDepth.x, -kDepth.y / 2});
  }
  for (size_t k = 0; k < centres.size(); ++k) {
    Vec2 o = centres[k];
    m.Add(RoundedRect({0.96f, 0.96f}, 0.2f, p.groove, 8), o);
    m.Add(RoundedRect({0.92f, 0.92f}, 0.18f, p.rim, 8), o + Vec2{0, -0.01f});
    m.Add(RoundedRectGradient({0.86f, 0.84f}, 0.16f, p.top, p.bottom, 8), o + Vec2{0, 0.02f});
    m.Add(RoundedRect({0.6f, 0.08f}, 0.04f, WithAlpha(kWhite, 0.5f), 6), o + Vec2{0, 0.34f});
    if (k == 0) m.Add(art::PawPrint(0.42f, WithAlpha(p.rim, 0.9f)), o + Vec2{0, -0.02f});
  }
  return m;
}

}  // namespace

CatBoardFit FitCatBoard(const std::vector<Vec2>& cells) {
  if (cells.empty()) return {kLargestCell, kAreaCentre};
  Vec2 lo = cells[0], hi = cells[0];
  for (Vec2 c : cells) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // The cells' squares and their sides, with a little room around.
  Vec2 size{hi.x - lo.x + 1 + kDepth.x + 0.2f, hi.y - lo.y + 1 + kDepth.y + 0.2f};
  float cell = std::min({kLargestCell, kAreaSize.x / size.x, kAreaSize.y / size.y});
  Vec2 middle{(lo.x + hi.x + kDepth.x) / 2, (lo.y + hi.y - kDepth.y) / 2};
  return {cell, kAreaCentre - middle * cell};
}

namespace {

// On the level object: draws its cells' faces and places the board so that they fill the play
// area, each time the level is shown with its cells in place.
class CatLevelArt : public Component {
 public:
  Object* board = nullptr;
  void OnEnable() override {
    std::vector<Vec2> cells;
    for (int k = 0; k < object().ChildCount(); ++k)
      cells.push_back(object().Child(k)->localPosition.xy());
    const int pack = PlaySession::Instance ? PlaySession::Instance->level.id.pack : 1;
    const PackColours& colours = kPackColours[static_cast<size_t>(std::clamp(pack, 1, 4) - 1)];
    if (auto* s = object().Get<Sprite>()) s->mesh = Share(BoardFaces(cells, colours));
    if (!board) return;
    CatBoardFit fit = FitCatBoard(cells);
    board->localScale = {fit.cell, fit.cell};
    board->localPosition = {fit.origin.x, fit.origin.y, 0};
  }
};

// ---- A cell's button ----------------------------------------------------------------------

const Color kPath = Rgb(0xff9f43);
const Color kPathCore = Rgb(0xffd29e);

// Diagonal stripes in the four corners of a cell, clear of the path's ribbons along its middle
// lines: with Clear cues on, a visited cell is hatched as well as crossed by the path.
Mesh VisitedHatch() {
  Mesh m;
  const Color c = WithAlpha(kPath, 0.75f);
  const float inner = 0.2f, outer = 0.43f;
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const float x0 = sx < 0 ? -outer : inner, x1 = sx < 0 ? -inner : outer;
      const float y0 = sy < 0 ? -outer : inner, y1 = sy < 0 ? -inner : outer;
      // Lines x + y = c, cut to the corner's square.
      for (float c0 = x0 + y0 + 0.1f; c0 < x1 + y1 - 0.05f; c0 += 0.11f) {
        const float xa = std::max(x0, c0 - y1), xb = std::min(x1, c0 - y0);
        if (xb - xa > 0.02f) m.Add(Line({xa, c0 - xa}, {xb, c0 - xb}, 0.035f, c));
      }
    }
  return m;
}

// The visited hatch of a cell's button: shown with Clear cues on while the cell is on the drawn
// path (a path connector shown, or the path's first cell).
class VisitedCue : public Component {
 public:
  Object* hatch = nullptr;
  void Update() override {
    bool visited = false;
    for (int k = 0; k < 4 && !visited; ++k)
      visited = object().Child(k) && object().Child(k)->ActiveSelf();
    const Manager* m = Manager::Instance;
    if (!visited && m && !m->BtnGrid.empty()) visited = m->BtnGrid.front() == &object();
    const bool shown = visited && ClearCues(engine());
    if (hatch && hatch->ActiveSelf() != shown) hatch->SetActive(shown);
  }
};

struct ButtonArt {
  std::array<MeshRef, 4> connectors, hintConnectors;
  MeshRef hintDot, flower, leaves, hit, hatch;

  static ButtonArt Make() {
    static const Vec2 kDirs[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    ButtonArt a;
    for (int k = 0; k < 4; ++k) {
      Vec2 d = kDirs[k];
      // One flat colour, so ribbons meeting in a cell join without seams; lit along the upper
      // (or left) edge between the cells' centres.
      Vec2 edge = d.y == 0 ? Vec2{0, 0.07f} : Vec2{-0.07f, 0};
      Mesh ribbon = Capsule({0, 0}, d, 0.32f, kPath);
      ribbon.Add(Line(d * 0.2f + edge, d * 0.8f + edge, 0.05f, WithAlpha(kPathCore, 0.9f)));
      a.connectors[k] = Share(std::move(ribbon));
      // Beads from the centre to the edge; the neighbour strings the other half.
      Mesh beads;
      for (float t : {0.27f, 0.45f}) {
        beads.Add(Circle(d * t, 0.062f, WithAlpha(kGoldDark, 0.95f), 14));
        beads.Add(Circle(d * t, 0.042f, kWhite, 14));
      }
      a.hintConnectors[k] = Share(std::move(beads));
    }
    Mesh dot = Circle({0, 0}, 0.13f, WithAlpha(kGoldDark, 0.95f), 28);
    dot.Add(Circle({0, 0}, 0.1f, kGold, 28));
    dot.Add(Circle({-0.03f, 0.03f}, 0.035f, WithAlpha(kWhite, 0.9f), 12));
    a.hintDot = Share(std::move(dot));
    Mesh flower;
    for (int k = 0; k < 5; ++k) {
      float ang = (90 + 72.0f * k) * kPi / 180;
      flower.Add(
          Circle(Vec2{std::cos(ang), std::sin(ang)} * 0.045f, 0.04f, WithAlpha(kWhite, 0.95f), 12));
    }
    flower.Add(Circle({0, 0}, 0.03f, kGold, 12));
    a.flower = Share(std::move(flower));
    Mesh leaves = Ellipse({-0.03f, 0}, {0.025f, 0.06f}, WithAlpha(kGreenDark, 0.8f), 14);
    leaves.Add(Ellipse({0.03f, 0.01f}, {0.022f, 0.05f}, WithAlpha(kGreen, 0.85f), 14));
    a.leaves = Share(std::move(leaves));
    a.hit = Share(Rect({0.9f, 0.9f}, {0, 0, 0, 0}));
    a.hatch = Share(VisitedHatch());
    return a;
  }
};

std::unique_ptr<Object> MakeButton(const ButtonArt& art, int index) {
  static const char* const kNames[4] = {"Left", "Right", "Up", "Down"};
  auto button = std::make_unique<Object>("BtnGrid" + std::to_string(index));
  button->rectSize = {0.9f, 0.9f};
  button->Add<Sprite>(art.hit).raycastTarget = true;
  button->Add<BtnGrid>();
  for (int k = 0; k < 4; ++k) {
    Object& c = kit::Node(*button, kNames[k]);
    c.Add<Sprite>(art.connectors[k]);
    c.SetActive(false);
  }
  Object& decoration = kit::Node(*button, "Decoration");
  kit::Node(decoration, "Flower", {-0.29f, 0.27f}).Add<Sprite>(art.flower);
  kit::Node(decoration, "Leaves", {0.3f, -0.26f}).Add<Sprite>(art.leaves);
  for (int k = 0; k < 2; ++k) decoration.Child(k)->SetActive(false);
  decoration.SetActive(false);
  Object& hint = kit::Node(*button, "HintGroup");
  for (int k = 0; k < 4; ++k)
    kit::Node(hint, std::string("Hint") + kNames[k]).Add<Sprite>(art.hintConnectors[k]);
  kit::Node(hint, "HintDot").Add<Sprite>(art.hintDot);
  for (int k = 0; k < 5; ++k) hint.Child(k)->SetActive(false);
  Object& hatch = kit::Node(*button, "VisitedHatch");
  hatch.Add<Sprite>(art.hatch);
  hatch.SetActive(false);
  button->Add<VisitedCue>().hatch = &hatch;
  return button;
}

// ---- The cat ------------------------------------------------------------------------------
// Seen from above, facing down: head toward -y, tail toward +y. Parts are objects of their own
// so the clips can move them; each carries its outline under its fill.

struct CatLook {
  const char* name;
  Color fur, dark, light, ear;
};

const std::array<CatLook, 3> kCatLooks = {{
    {"Ginger", Rgb(0xf7a35c), Rgb(0xd9772e), Rgb(0xffe6cc), Rgb(0xffb3c1)},
    {"Grey", Rgb(0xaab4ca), Rgb(0x7b86a0), Rgb(0xf2f4f9), Rgb(0xffc2cf)},
    {"Cream", Rgb(0xfff0da), Rgb(0x8a5a44), Rgb(0xffffff), Rgb(0xe8a090)},
}};

constexpr float kLine = 0.03f;
const Color kOutline = kFurOutline;

Mesh Outlined(const Mesh& fill, Vec2 centre, Vec2 radii) {
  Mesh m = Ellipse(centre, radii + Vec2{kLine, kLine}, kOutline, 32);
  m.Add(fill);
  return m;
}

Mesh CatBody(const CatLook& l, bool striped) {
  Mesh fill = Ellipse({0, 0.1f}, {0.22f, 0.27f}, l.fur, 36);
  if (striped) {
    for (float y : {0.0f, 0.12f, 0.24f})
      fill.Add(Capsule({-0.09f, y}, {0.09f, y}, 0.045f, WithAlpha(l.dark, 0.8f)));
  } else {
    fill.Add(Ellipse({0, 0.14f}, {0.1f, 0.14f}, WithAlpha(l.light, 0.7f), 24));
  }
  return Outlined(fill, {0, 0.1f}, {0.22f, 0.27f});
}

Mesh CatHead(const CatLook& l, bool points) {
  Mesh m;
  // Ears at the back of the head, toward the body.
  for (float s : {-1.0f, 1.0f}) {
    m.Add(Triangle({s * 0.07f, -0.06f}, {s * 0.24f, -0.04f}, {s * 0.19f, 0.1f}, kOutline));
    m.Add(Triangle({s * 0.09f, -0.07f}, {s * 0.21f, -0.055f}, {s * 0.175f, 0.055f},
                   points ? l.dark : l.fur));
    m.Add(Triangle({s * 0.12f, -0.07f}, {s * 0.19f, -0.06f}, {s * 0.165f, 0.015f}, l.ear));
  }
  m.Add(Circle({0, -0.18f}, 0.2f + kLine, kOutline, 36));
  m.Add(Circle({0, -0.18f}, 0.2f, l.fur, 36));
  if (points)
    m.Add(Ellipse({0, -0.26f}, {0.13f, 0.1f}, WithAlpha(l.dark, 0.55f), 24));
  else
    m.Add(Capsule({0, -0.04f}, {0, -0.1f}, 0.04f, WithAlpha(l.dark, 0.8f)));
  m.Add(Ellipse({0, -0.28f}, {0.1f, 0.07f}, l.light, 24));
  for (float s : {-1.0f, 1.0f}) {
    Vec2 eye{s * 0.085f, -0.2f};
    m.Add(Ellipse(eye, {0.04f, 0.05f}, kEye, 20));
    m.Add(Circle(eye + Vec2{-0.012f, 0.018f}, 0.016f, kWhite, 10));
    m.Add(Ellipse({s * 0.13f, -0.27f}, {0.04f, 0.022f}, kBlush, 16));
    for (float dy : {-0.015f, 0.015f})
      m.Add(Line({s * 0.1f, -0.29f + dy}, {s * 0.27f, -0.29f + dy * 2.5f}, 0.008f,
                 WithAlpha(kOutline, 0.7f)));
  }
  m.Add(Triangle({-0.025f, -0.26f}, {0.025f, -0.26f}, {0, -0.29f}, kPink));
  return m;
}

Mesh CatLids(const CatLook& l) {
  Mesh m;
  for (float s : {-1.0f, 1.0f}) {
    m.Add(Ellipse({s * 0.085f, -0.2f}, {0.05f, 0.06f}, l.fur, 20));
    m.Add(Line({s * 0.085f - 0.04f, -0.205f}, {s * 0.085f + 0.04f, -0.205f}, 0.014f, kEye));
  }
  return m;
}

Mesh CatPaw(const CatLook& l, bool points) {
  Mesh m = Ellipse({0, 0}, {0.065f + kLine * 0.8f, 0.075f + kLine * 0.8f}, kOutline, 18);
  m.Add(Ellipse({0, 0}, {0.065f, 0.075f}, points ? l.dark : l.light, 18));
  return m;
}

// The tail from its root at the origin toward +y, curling at the tip.
Mesh CatTail(const CatLook& l, bool points) {
  Mesh m = Capsule({0, 0}, {0.03f, 0.2f}, 0.1f + 2 * kLine, kOutline);
  m.Add(Capsule({0.03f, 0.2f}, {0.12f, 0.3f}, 0.09f + 2 * kLine, kOutline));
  m.Add(Capsule({0, 0}, {0.03f, 0.2f}, 0.1f, l.fur));
  m.Add(Capsule({0.03f, 0.2f}, {0.12f, 0.3f}, 0.09f, points ? l.dark : l.fur));
  if (!points) m.Add(Circle({0.12f, 0.3f}, 0.045f, l.dark, 14));
  return m;
}

struct Rest {
  const char* part;
  Vec2 at;
};
const Rest kPaws[4] = {{"PawFL", {-0.15f, -0.1f}},
                       {"PawFR", {0.15f, -0.1f}},
                       {"PawBL", {-0.16f, 0.27f}},
                       {"PawBR", {0.16f, 0.27f}}};
constexpr Vec2 kTailRoot{0, 0.34f};

// "idle": breathing, a slow tail sway and a blink. "walk": paws stepping in diagonal pairs, the
// body swaying, the tail swishing. Both key every moving part, so either starts from any pose.
void AddCatClips(Animator& a) {
  AnimClip idle{"idle", 2.4f, true, "", {}, {}};
  AnimClip walk{"walk", 0.36f, true, "", {}, {}};
  for (int k = 0; k < 4; ++k) {
    const Rest& r = kPaws[k];
    idle.tracks.push_back({r.part, P::PosY, {{0, r.at.y}}});
    // Front-left with back-right, then the other pair.
    float s = (k == 0 || k == 3) ? 1.0f : -1.0f;
    walk.tracks.push_back(
        {r.part,
         P::PosY,
         {{0, r.at.y + s * 0.06f}, {0.18f, r.at.y - s * 0.06f}, {0.36f, r.at.y + s * 0.06f}}});
  }
  idle.tracks.push_back({"Tail", P::Rotation, {{0, -10}, {1.2f, 14}, {2.4f, -10}}});
  idle.tracks.push_back({"Body", P::ScaleX, {{0, 1}, {1.2f, 1.04f}, {2.4f, 1}}});
  idle.tracks.push_back({"Body", P::Rotation, {{0, 0}}});
  idle.tracks.push_back({"Head", P::Rotation, {{0, 0}, {1.6f, 4}, {2.4f, 0}}});
  idle.tracks.push_back({"Lids", P::Shown, {{0, 0}, {1.9f, 1}, {2.05f, 0}}});
  walk.tracks.push_back({"Tail", P::Rotation, {{0, -20}, {0.18f, 20}, {0.36f, -20}}});
  walk.tracks.push_back({"Body", P::ScaleX, {{0, 1}}});
  walk.tracks.push_back({"Body", P::Rotation, {{0, 4}, {0.18f, -4}, {0.36f, 4}}});
  walk.tracks.push_back({"Head", P::Rotation, {{0, -3}, {0.18f, 3}, {0.36f, -3}}});
  walk.tracks.push_back({"Lids", P::Shown, {{0, 0}}});
  a.clips = {idle, walk};
  a.transitions = {{"", "", "Index", 1, "walk"}, {"", "", "Index", 0, "idle"}};
  a.entry = "idle";
}

std::unique_ptr<Object> MakeCatLook(const CatLook& l, int index) {
  const bool striped = index == 0, points = index == 2;
  auto look = std::make_unique<Object>(l.name);
  kit::Picture(kit::Node(*look, "Shadow"),
               Ellipse({0.05f, 0.02f}, {0.3f, 0.42f}, WithAlpha(kInk, 0.18f), 32));
  Object& tail = kit::Node(*look, "Tail", kTailRoot);
  kit::Picture(tail, CatTail(l, points));
  for (const Rest& r : kPaws) kit::Picture(kit::Node(*look, r.part, r.at), CatPaw(l, points));
  kit::Picture(kit::Node(*look, "Body"), CatBody(l, striped));
  kit::Picture(kit::Node(*look, "Head"), CatHead(l, points));
  Object& lids = kit::Node(*look, "Lids");
  kit::Picture(lids, CatLids(l));
  lids.SetActive(false);
  AddCatClips(look->Add<Animator>());
  look->Add<DecorativeMotion>();
  return look;
}

std::unique_ptr<Object> MakeCat() {
  auto cat = std::make_unique<Object>("transCat");
  cat->localScale = {0.92f, 0.92f};
  for (int k = 0; k < 3; ++k) cat->AddChild(MakeCatLook(kCatLooks[k], k));
  return cat;
}

// ---- The guide hand and the hint button ---------------------------------------------------

Object& MakeGuideHand(Object& board) {
  Object& guide = kit::Node(board, "TayHuongDan");
  Object& pop = kit::Node(guide, "HandPop");
  // The tutorial's hand, drawn in pixels with its fingertip at the origin: about a cell here.
  auto step = art::MakeTutorialStep(4);
  Object* picture = step->FindChild("Hand");
  Object& hand = kit::Node(pop, "Hand");
  hand.localScale = {1 / 80.0f, 1 / 80.0f};
  if (picture && picture->Get<Sprite>()) hand.Add<Sprite>(picture->Get<Sprite>()->mesh);
  auto& t = guide.Add<TayHuongDan>();
  t.hand = &pop;
  guide.SetActive(false);
  return guide;
}

Button& HintButton(Object& parent, Manager& manager) {
  // As the slide mode's hint button, which this one stands in for.
  Object& b = kit::Node(parent, "btnHintCat", {250, -470}, {170, 96});
  kit::Picture(b, art::PillButton({170, 96}, kGold, kGoldDark));
  kit::Picture(kit::Node(b, "HintIcon", {-45, 4}), art::IconMesh(art::Icon::Bulb, 60, kWhite));
  kit::Picture(kit::Node(b, "HintCoin", {22, 4}), art::Coin(16));
  kit::Label(b, "HintPrice", std::to_string(kHintPrice), 34, {58, 4}, kWhite, true);
  Button& button = kit::MakeButton(b);
  Manager* m = &manager;
  button.AddListener([m] { m->GetObjHint(); });
  return button;
}

}  // namespace

void BuildCatGrid(Object& gamePlay, Manager& manager, const CatPack& pack) {
  Object& root = kit::Node(gamePlay, "objCatGrid");
  root.Add<CatWalk>();
  root.Add<CatKeys>();
  Object& area = kit::Node(root, "CatBoardArea", kAreaCentre, kAreaSize);
  area.tag = "PanelGamePlay";
  kit::Picture(area, Rect(kAreaSize, {0, 0, 0, 0})).raycastTarget = true;

  Object& board = kit::Node(root, "transCatBoard", kAreaCentre);
  Object& levels = kit::Node(board, "catLevelParent");
  Object& target = kit::Node(board, "target");
  Object& cat = board.AddChild(MakeCat());
  Object& guide = MakeGuideHand(board);
  Object& holder = kit::Node(board, "transBtnGrid");
  const ButtonArt art = ButtonArt::Make();
  for (int k = 0; k < kButtons; ++k) holder.AddChild(MakeButton(art, k));
  holder.SetActive(false);
  HintButton(root, manager);

  Object* boardPtr = &board;
  manager.level_Cat = [boardPtr] {
    auto level = std::make_unique<Object>("LevelCat");
    level->Add<Hint>();
    level->Add<Sprite>();
    level->Add<CatLevelArt>().board = boardPtr;
    level->SetActive(false);  // shown once its cells are in place
    return level;
  };
  manager.obj_Cell = [] { return std::make_unique<Object>("Cell"); };
  manager.catPack = &pack;
  manager.objCatGrid = &root;
  manager.catLevelParent = &levels;
  manager.target = &target;
  manager.transCat = &cat;
  manager.transBtnGrid = &holder;
  manager.catGuideHand = &guide;
  root.SetActive(false);
}

void BuildCatGrid(Object& gamePlay, std::vector<std::unique_ptr<Object>>& roots,
                  const GameContent& content) {
  for (auto& r : roots)
    if (auto* manager = r->Get<Manager>()) {
      BuildCatGrid(gamePlay, *manager, content.catPack);
      return;
    }
}

}  // namespace sp
