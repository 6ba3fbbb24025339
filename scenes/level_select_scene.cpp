// The pack menu and the level select: pack cards with their star texts, the main pack's 80 level
// buttons on four pages and the four 60-level packs on three pages each, every pack in its own
// paged scroll view.
//
// objMenu (SystemBack 3, MenuPannel)
//   Background, Title, TotalStars / amoutStar, btnBackMenuPack, btnMenuPack1..4 / textStarMenu1..4
// objLevel (SystemBack 4, LevelPannel)
//   Background
//   objLevel8 / ScrollView8 (720 x 900) / transLevel8 / Page0..3 / Row0..4 / Level1..Level80
//             PageIcons8 / PageIcon0..3, btnPrevPage8, btnNextPage8
//   objLevel1..4 (each covers objLevel8, which may stay shown underneath)
//             ScrollViewN / transLevelN / Page0..2 / Row0..4 / PackNLevel1..60, PageIconsN, ...
//   TopBar: btnBackLevel, obj_Star_Level / text_Star, Title (drawn over every pack panel)
//
// A level button: 0 "Next" (hidden), 1 "Done" (hidden), 2 "Number" (Text), 3 "Lock" (shown) with
// 0 "Gift" (hidden), "LockedNumber" (the number, dimmed), "Padlock", "LockFlash" (hidden); 4
// "LevelText" (Text, invisible).
#include <array>
#include <string>

#include "catgrid/btn_grid.h"
#include "frontend/back_key.h"
#include "frontend/level_select_components.h"
#include "frontend/scroll_snap_rect.h"
#include "platform/ui/scroll_rect.h"
#include "presentation/decorative_motion.h"
#include "presentation/nudge.h"
#include "scenes/art.h"
#include "scenes/board_art.h"
#include "scenes/panels.h"
#include "scenes/scene_kit.h"

namespace sp {

namespace {

using namespace art::palette;
using namespace shapes;
using P = AnimTrack::Prop;

constexpr Vec2 kScreen{720, 1280};
constexpr Vec2 kViewSize{720, 900};
constexpr float kViewY = -20;
constexpr float kTile = 130;
constexpr int kRows = 5, kColumns = 4;
constexpr float kColumnStep = 160, kRowStep = 170;
constexpr float kTopBarY = 575;
constexpr float kPagerY = -480;
constexpr const char* kLockFlash = "LockFlash";  // each level button's, shown one at a time

const Color kTileFace = Rgb(0xfffaf0);
const Color kTileRim = Rgb(0xe2c9a0);
const Color kDoneFace = Rgb(0xffe08a);
const Color kDoneRim = Rgb(0xe59a16);
const Color kLockFace = Rgb(0x6d5a9e);
const Color kLockRim = Rgb(0x4b3d75);
const Color kLockMetal = Rgb(0xc9c3e0);
const Color kLockMetalDark = Rgb(0x8e86b0);
const Color kGiftBox = Rgb(0xff5f8f);
const Color kGiftLid = Rgb(0xe2416f);
const Color kPurple = Rgb(0x8a6fd4);
const Color kPurpleDark = Rgb(0x6a4fb4);

Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// Keeps a label's text equal to another's: the locked look repeats the button's number, which
// the front end writes.
class MirrorText : public Component {
 public:
  MirrorText(const Text* from, Text* to) : from_(from), to_(to) {}
  void Update() override {
    if (from_ && to_ && to_->text != from_->text) to_->text = from_->text;
  }

 private:
  const Text* from_;
  Text* to_;
};

// ---- Pictures -------------------------------------------------------------------------------

Mesh Padlock() {
  Mesh m = Ring({0, 10}, 12, 23, kLockMetalDark, 28);
  m.Add(Ring({0, 10}, 14, 21, kLockMetal, 28));
  m.Add(RoundedRect({58, 46}, 10, kGoldDark), {0, -16});
  m.Add(RoundedRect({58, 42}, 10, kGold), {0, -14});
  m.Add(Circle({0, -10}, 6, kInk, 16));
  m.Add(Rect({5, 12}, kInk), {0, -19});
  return m;
}

// A level won in its par: a small gold crown.
Mesh Crown() {
  Mesh points;
  points.Add(Polygon({{-19, -4}, {-5, -4}, {-17, 16}}, kGoldDark));
  points.Add(Polygon({{-9, -4}, {9, -4}, {0, 19}}, kGoldDark));
  points.Add(Polygon({{5, -4}, {19, -4}, {17, 16}}, kGoldDark));
  Mesh m = RoundedRect({42, 16}, 4, kGoldDark);
  m.Add(points, {0, 0});
  m.Add(RoundedRect({36, 11}, 3, kGold), {0, 0});
  m.Add(Polygon({{-16, -2}, {-7, -2}, {-15, 11}}, kGold));
  m.Add(Polygon({{-6, -2}, {6, -2}, {0, 14}}, kGold));
  m.Add(Polygon({{7, -2}, {16, -2}, {15, 11}}, kGold));
  return m;
}

Mesh GiftBox() {
  Mesh m = RoundedRect({40, 30}, 5, kGiftBox);
  m.Add(RoundedRect({46, 12}, 4, kGiftLid), {0, 15});
  m.Add(Rect({8, 42}, kGold), {0, 4});
  m.Add(Ellipse({-8, 27}, {9, 6}, kGold, 16));
  m.Add(Ellipse({8, 27}, {9, 6}, kGold, 16));
  m.Add(Circle({0, 25}, 4, kGoldDark, 12));
  return m;
}

Mesh DownArrow(Color c) {
  Mesh m = Polygon({{-18, 0}, {18, 0}, {0, -20}}, c);
  m.Add(Rect({12, 16}, c), {0, 8});
  return m;
}

Mesh BackArrow() {
  Mesh m = Polygon({{-24, 0}, {-2, 20}, {-2, -20}}, kWhite);
  m.Add(Rect({28, 14}, kWhite), {10, 0});
  return m;
}

Mesh PagerArrow(bool right) {
  float s = right ? 1.0f : -1.0f;
  return Polygon({{s * 18, 0}, {-s * 8, 20}, {-s * 8, -20}}, kWhite);
}

Mesh RoundButton(float size, Color face, Color rim) {
  return art::Card({size, size}, size / 2, face, rim, 6);
}

// ---- A level button -------------------------------------------------------------------------

// Every level button shares one set of pictures.
struct ButtonArt {
  MeshRef tile, glow, arrow, done, star, lock, gift, padlock, crown, lockFlash;
  MeshRef pageOff, pageOn;  // page icons

  static ButtonArt Make() {
    ButtonArt a;
    a.tile = Share(art::Card({kTile, kTile}, 30, kTileFace, kTileRim, 8));
    Mesh glow = RoundedRect({kTile + 26, kTile + 30}, 42, WithAlpha(kGold, 0.4f));
    for (auto& v : glow.triangles) v.p.y -= 4;
    glow.Add(art::Card({kTile + 8, kTile + 8}, 34, kGold, kGoldDark, 8));
    glow.Add(RoundedRect({kTile - 8, kTile - 8}, 26, kWhite));
    a.glow = Share(std::move(glow));
    a.arrow = Share(DownArrow(kPink));
    a.done = Share(art::Card({kTile, kTile}, 30, kDoneFace, kDoneRim, 8));
    a.star = Share(art::StarBadge(22, kWhite, kGoldDark));
    a.lock = Share(art::Card({kTile, kTile}, 30, kLockFace, kLockRim, 8));
    a.gift = Share(GiftBox());
    a.padlock = Share(Padlock());
    a.crown = Share(Crown());
    a.lockFlash = Share(RoundedRect({kTile, kTile}, 30, WithAlpha(kWhite, 0.5f)));
    a.pageOff = Share(Circle({0, 0}, 10, WithAlpha(kWhite, 0.75f), 20));
    Mesh on = Circle({0, 0}, 16, kGoldDark, 24);
    on.Add(Circle({0, 0}, 13, kGold, 24));
    a.pageOn = Share(std::move(on));
    return a;
  }
};

// The next level's glow pulses and its arrow bounces; both come back to rest when hidden.
void AnimateNextMarker(Object& marker) {
  auto& anim = marker.Add<art::RestPoseAnimator>();
  AnimClip beat{"beat", 1.0f, true, "", {}, {}};
  beat.tracks.push_back({"Glow", P::Scale, {{0, 1}, {0.5f, 1.05f}, {1, 1}}});
  const float top = kTile / 2 + 14;
  beat.tracks.push_back({"Arrow", P::PosY, {{0, top + 8}, {0.5f, top - 4}, {1, top + 8}}});
  anim.clips.push_back(std::move(beat));
  anim.entry = "beat";
  marker.Add<DecorativeMotion>();
}

void AnimateGiftBadge(Object& badge) {
  auto& anim = badge.Add<art::RestPoseAnimator>();
  AnimClip wiggle{"wiggle", 2.0f, true, "", {}, {}};
  wiggle.tracks.push_back(
      {"", P::Rotation, {{0, 0}, {0.1f, 10}, {0.2f, -10}, {0.3f, 6}, {0.4f, 0}, {2, 0}}});
  anim.clips.push_back(std::move(wiggle));
  anim.entry = "wiggle";
  badge.Add<DecorativeMotion>();
}

// In its locked look, as every button starts; the level select only unlocks. A button that
// `startsLevel` hands its number to the front end when pressed.
Object& MakeLevelButton(Object& row, std::string name, Vec2 pos, const ButtonArt& art,
                        bool startsLevel) {
  Object& b = kit::Node(row, std::move(name), pos, {kTile, kTile});
  b.Add<Sprite>(art.tile);

  Object& next = kit::Node(b, "Next");
  kit::Node(next, "Glow").Add<Sprite>(art.glow);
  kit::Node(next, "Arrow", {0, kTile / 2 + 22}).Add<Sprite>(art.arrow);
  AnimateNextMarker(next);
  next.SetActive(false);

  Object& done = kit::Node(b, "Done");
  done.Add<Sprite>(art.done);
  kit::Node(done, "Star", {0, -38}).Add<Sprite>(art.star);
  done.SetActive(false);

  kit::Label(b, "Number", "", 54, {0, 12}, kInk, true);

  Object& lock = kit::Node(b, "Lock");
  lock.Add<Sprite>(art.lock);
  Object& gift = kit::Node(lock, "Gift", {kTile / 2 - 16, kTile / 2 - 12});
  gift.Add<Sprite>(art.gift);
  AnimateGiftBadge(gift);
  gift.SetActive(false);
  // A locked button still shows its number, dimmed, over a small padlock: pages differ.
  Text& dimmed = kit::Label(lock, "LockedNumber", "", 46, {0, 18}, WithAlpha(kWhite, 0.5f), true);
  lock.Add<MirrorText>(b.Child(level_slot::kNumber)->Get<Text>(), &dimmed);
  Object& padlock = kit::Node(lock, "Padlock", {0, -32});
  padlock.Add<Sprite>(art.padlock);
  padlock.localScale = {0.6f, 0.6f};

  // The press handler's own copy of the number; never drawn.
  Text& levelText = kit::Label(b, "LevelText", "", 1, {0, 0}, WithAlpha(kInk, 0));

  Object& crown = kit::Node(b, "Crown", {kTile / 2 - 22, kTile / 2 - 10});
  crown.Add<Sprite>(art.crown);
  crown.localRotation = -20;
  crown.localScale = {1.4f, 1.4f};
  crown.SetActive(false);

  // A tap on a locked button shakes it, or with motion reduced lights its lock for a moment.
  Object& flash = kit::Node(lock, kLockFlash);
  flash.Add<Sprite>(art.lockFlash);
  flash.SetActive(false);
  b.Add<Nudge>().flash = "Lock/" + flash.name;

  if (startsLevel) {
    auto& handler = b.Add<LevelBtn>();
    kit::MakeButton(b).AddListener([&handler, &levelText] { handler.LoadLevel(levelText.text); });
  }
  return b;
}

// ---- A pack's paged list --------------------------------------------------------------------

// A pack's level pages in a scroll view, with page icons and previous/next buttons. The view
// pages them: `typeN` 8 is the main pack ("LevelN8"), 1..4 a 60-level pack ("LevelN" + typeN).
// `prefix` names the buttons (prefix + level number) and `tag` the pack's parts.
Object& BuildPackList(Object& panel, const std::string& tag, int typeN, int pages,
                      const std::string& prefix, const ButtonArt& art, bool startsLevel) {
  Object& view = kit::Node(panel, "ScrollView" + tag, {0, kViewY}, kViewSize);
  kit::Picture(view, Rect(kViewSize, {0, 0, 0, 0})).raycastTarget = true;
  Object& content = kit::Node(view, "transLevel" + tag);
  int level = 1;
  for (int p = 0; p < pages; ++p) {
    // Side by side with page 0 in view until the scroller lays them out on its first frame.
    Object& page = kit::Node(content, "Page" + std::to_string(p), {p * kViewSize.x, 0}, kViewSize);
    for (int r = 0; r < kRows; ++r) {
      Object& row = kit::Node(page, "Row" + std::to_string(r),
                              {0, (kRows - 1) / 2.0f * kRowStep - r * kRowStep});
      for (int c = 0; c < kColumns; ++c) {
        Vec2 pos{(c - (kColumns - 1) / 2.0f) * kColumnStep, 0};
        MakeLevelButton(row, prefix + std::to_string(level++), pos, art, startsLevel);
      }
    }
  }

  Object& icons = kit::Node(panel, "PageIcons" + tag, {0, kPagerY});
  for (int p = 0; p < pages; ++p) {
    float x = (p - (pages - 1) / 2.0f) * 44;
    kit::Node(icons, "PageIcon" + std::to_string(p), {x, 0}, {20, 20}).Add<Sprite>(art.pageOff);
  }
  auto pager = [&](const std::string& name, bool right) -> Button& {
    Object& b = kit::Node(panel, name, {right ? 250.0f : -250.0f, kPagerY}, {96, 96});
    kit::Picture(b, RoundButton(88, kPurple, kPurpleDark));
    kit::Picture(kit::Node(b, "Arrow", {0, 2}), PagerArrow(right));
    return kit::MakeButton(b);
  };

  auto& scroll = view.Add<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = true;
  scroll.vertical = false;
  ScrollSnapBase* snap = nullptr;
  if (typeN == 8) {
    snap = &view.Add<ScrollSnapRect>();
  } else {
    snap = &view.Add<ScrollSnapRect_2>();
    snap->TypeN = typeN;
  }
  snap->prevButton = &pager("btnPrevPage" + tag, false);
  snap->nextButton = &pager("btnNextPage" + tag, true);
  snap->pageSelectionIcons = &icons;
  snap->unselectedPage = art.pageOff;
  snap->selectedPage = art.pageOn;
  return content;
}

// ---- Cat grid mode: a 60-level pack's buttons ------------------------------------------------

// Numbers the pack's buttons ("01".."60"), lists them on the front end in level order and makes
// each start its cat-grid level when pressed.
void WirePackCat(Object& content, ManagerCanvas& front, int pack) {
  std::vector<Object*>& buttons = *front.PackButtonsCat(pack);
  for (int p = 0; p < content.ChildCount(); ++p)
    for (int r = 0; r < content.Child(p)->ChildCount(); ++r)
      for (int b = 0; b < content.Child(p)->Child(r)->ChildCount(); ++b)
        buttons.push_back(content.Child(p)->Child(r)->Child(b));
  ManagerCanvas* f = &front;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Object& button = *buttons[i];
    const std::string n = std::to_string(i + 1);
    Text* number = button.Child(level_slot::kNumber)->Get<Text>();
    Text* levelText = button.Child(level_slot::kLevelText)->Get<Text>();
    number->text = i + 1 < 10 ? "0" + n : n;
    levelText->text = n;
    kit::MakeButton(button).AddListener(
        [f, pack, levelText] { f->LoadLevelCat(pack, levelText->text); });
  }
}

// ---- Screens --------------------------------------------------------------------------------

Object& FullScreenPanel(Object& parent, std::string name) {
  Object& panel = kit::Node(parent, std::move(name), {0, 0}, kScreen);
  // Opaque and hit-taking, so nothing underneath shows through or takes a press.
  kit::Picture(kit::Node(panel, "Background", {0, 0}, kScreen),
               art::Background(kScreen, kSkyTop, kSkyBottom))
      .raycastTarget = true;
  return panel;
}

Button& BackButton(Object& parent, std::string name) {
  Object& b = kit::Node(parent, std::move(name), {-285, kTopBarY}, {100, 100});
  kit::Picture(b, RoundButton(92, kPink, Rgb(0xd9557e)));
  kit::Picture(kit::Node(b, "Arrow", {-2, 3}), BackArrow());
  return kit::MakeButton(b);
}

Text& StarCounter(Object& o, float width) {
  kit::Picture(o, art::Card({width, 72}, 36, Rgb(0x3b2f5c, 0.55f), Rgb(0x000000, 0.2f), 4));
  kit::Picture(kit::Node(o, "StarIcon", {-width / 2 + 38, 2}),
               art::StarBadge(26, kGold, kGoldDark));
  return kit::Label(o, "Text", "", 38, {-width / 2 + 70, 0}, kWhite, true, TextAlign::Left);
}

struct PackLook {
  const char* title;
  Color face, rim, paw;
};
constexpr int kPackCount = 4;
const std::array<PackLook, kPackCount> kPackLooks = {{
    {"Sunny Meadow", Rgb(0xbff0a8), Rgb(0x6fb85a), Rgb(0x3fa24a)},
    {"Candy Beach", Rgb(0xffd3e2), Rgb(0xe58aa9), Rgb(0xe2416f)},
    {"Misty Forest", Rgb(0xc9e4ff), Rgb(0x7fa9da), Rgb(0x4f79b4)},
    {"Snowy Peak", Rgb(0xeee6ff), Rgb(0xa996dc), Rgb(0x6a4fb4)},
}};

void BuildPackMenu(Object& canvas, ManagerCanvas& front) {
  Object& menu = FullScreenPanel(canvas, "objMenu");
  front.objMenu = &menu;
  menu.Add<SystemBack>(BackCode::BackToStart);
  menu.Add<MenuPannel>();
  front.btnBackMenuPack = &BackButton(menu, "btnBackMenuPack");
  kit::Label(menu, "Title", "Star Packs", 64, {0, 460}, kInk, true);
  Object& total = kit::Node(menu, "TotalStars", {0, 370});
  front.amoutStar = &StarCounter(total, 220);
  front.amoutStar->object().name = "amoutStar";

  Button** buttons[] = {&front.btnMenuPack1, &front.btnMenuPack2, &front.btnMenuPack3,
                        &front.btnMenuPack4};
  Text** stars[] = {&front.textStarMenu1, &front.textStarMenu2, &front.textStarMenu3,
                    &front.textStarMenu4};
  for (int k = 0; k < kPackCount; ++k) {
    const PackLook& look = kPackLooks[k];
    const std::string n = std::to_string(k + 1);
    Object& card = kit::Node(menu, "btnMenuPack" + n, {0, 210 - k * 205.0f}, {600, 180});
    kit::Picture(card, art::Card({600, 180}, 44, look.face, look.rim, 12));
    Object& badge = kit::Node(card, "Badge", {-205, 4});
    kit::Picture(badge, Circle({0, 0}, 62, WithAlpha(kWhite, 0.7f), 40));
    kit::Picture(kit::Node(badge, "Paw"), art::PawPrint(84, look.paw));
    kit::Label(card, "Name", look.title, 44, {-120, 32}, kInk, true, TextAlign::Left);
    kit::Label(card, "Pack", "Pack " + n + " - 60 levels", 28, {-120, -14}, WithAlpha(kInk, 0.7f),
               false, TextAlign::Left);
    Object& count = kit::Node(card, "Stars", {-100, -58});
    kit::Picture(kit::Node(count, "StarIcon"), art::StarBadge(20, kGold, kGoldDark));
    *stars[k] =
        &kit::Label(count, "textStarMenu" + n, "", 32, {28, 0}, kInk, true, TextAlign::Left);
    *buttons[k] = &kit::MakeButton(card);
  }
  menu.Get<SystemBack>()->home = front.btnMenuPack1;
  menu.SetActive(false);
}

void BuildLevelFrame(Object& canvas, ManagerCanvas& front) {
  Object& frame = FullScreenPanel(canvas, "objLevel");
  frame.Add<SystemBack>(BackCode::BackFromLevels);
  frame.Add<LevelPannel>();
  front.objLevel = &frame;

  const ButtonArt art = ButtonArt::Make();
  Object& main = kit::Node(frame, "objLevel8");
  front.objLevel8 = &main;
  front.transLevel8 = &BuildPackList(main, "8", 8, 4, "Level", art, true);
  main.SetActive(false);

  Object** packs[] = {&front.objLevel1, &front.objLevel2, &front.objLevel3, &front.objLevel4};
  for (int k = 0; k < kPackCount; ++k) {
    const std::string n = std::to_string(k + 1);
    Object& pack = FullScreenPanel(frame, "objLevel" + n);
    kit::Label(pack, "PackName", kPackLooks[k].title, 30, {0, 438}, WithAlpha(kInk, 0.75f), true);
    // These packs hold the cat-grid levels.
    WirePackCat(BuildPackList(pack, n, k + 1, 3, "Pack" + n + "Level", art, false), front, k + 1);
    pack.Add<PackLevelPanel>(k + 1);
    *packs[k] = &pack;
    pack.SetActive(false);
  }

  Object& top = kit::Node(frame, "TopBar");
  front.btnBackLevel = &BackButton(top, "btnBackLevel");
  kit::Label(top, "Title", "Choose a level", 50, {0, 490}, kInk, true);
  Object& counter = kit::Node(top, "obj_Star_Level", {-35, kTopBarY});
  front.obj_Star_Level = &counter;
  front.text_Star = &StarCounter(counter, 200);
  front.text_Star->object().name = "text_Star";
  counter.SetActive(false);

  frame.SetActive(false);
}

}  // namespace

void BuildLevelSelect(Object& canvas, ManagerCanvas& front, Engine& /*engine*/,
                      const GameContent& /*content*/) {
  BuildPackMenu(canvas, front);
  BuildLevelFrame(canvas, front);
}

}  // namespace sp
