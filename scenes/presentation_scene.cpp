// The menu characters and the developer aids.
//
// The developer aids are built only when the run asks for them (GameOptions::devAids): a
// frame-rate readout on the left edge (tap it to reload the scene), the screenshot key
// (space saves ScreenshotFolder/<frame> shot.png under the working directory) and the star-effect
// selector (the "star", "fx" and "bg" buttons under the readout). They sit in a column on the
// left edge below the middle, clear of every screen's top-bar buttons (gear, shop, pause,
// reload) and of the level select's pager. A player's game shows none of
// them and writes no folder.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/decorative_motion.h"
#include "presentation/fps.h"
#include "presentation/screenshot.h"
#include "presentation/star_fx.h"
#include "presentation/ui_character.h"
#include "scenes/art.h"
#include "scenes/board_art.h"
#include "scenes/panels.h"
#include "scenes/scene_kit.h"

namespace sp {

namespace {

using namespace art::palette;
using P = AnimTrack::Prop;

// ---- menu characters ----------------------------------------------------------------------

// The board's looks are about 0.9 world units tall; on the canvas they stand about 150 px.
constexpr float kCharacterScale = 170;
constexpr float kCharacterSpacing = 200;

// ---- star effects -------------------------------------------------------------------------

// One colour per star image of the selector.
const Color kStarColours[vfxController::kStarImages] = {kGold, kPink, Rgb(0x7cc8ff), kGreen,
                                                        Rgb(0xb89cff)};
constexpr Vec3 kStarFxCentre{0, 150, 0};

Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// A four-pointed glint.
Mesh Sparkle(float r, Color c) {
  std::vector<Vec2> points;
  const float waist = r * 0.25f;
  for (int k = 0; k < 4; ++k) {
    float a = kPi / 2 * k, b = a + kPi / 4;
    points.push_back({r * std::cos(a), r * std::sin(a)});
    points.push_back({waist * std::cos(b), waist * std::sin(b)});
  }
  return shapes::Polygon(points, c);
}

Mesh BigStar(Color c) {
  Mesh m = shapes::Star({0, -4}, 74, 34, WithAlpha(kInk, 0.18f));
  m.Add(shapes::Star({0, 0}, 70, 32, c));
  m.Add(shapes::Circle({-16, 20}, 9, {1, 1, 1, 0.7f}, 12));
  return m;
}

// A small pseudo-random sequence, so the scattered effects look the same on every run.
struct Scatter {
  unsigned s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
  }
};

// Root of a star effect: tag "Effects", a starFxController, the big star (shown by the
// controller when the effect is enabled) and a looping animation.
struct StarEffect {
  std::unique_ptr<Object> root;
  Object* star;
  AnimClip clip;
  starFxController* controller;

  StarEffect(const char* name, Color c, float length) {
    root = std::make_unique<Object>(name);
    root->tag = "Effects";
    root->localPosition = kStarFxCentre;
    star = &kit::Node(*root, "Star");
    kit::Picture(*star, BigStar(c));
    star->SetActive(false);
    controller = &root->Add<starFxController>();
    controller->starFX = {star};
    clip = {"play", length, true, "", {}, {}};
    clip.tracks.push_back({"Star", P::Scale, {{0, 1}, {length / 2, 1.1f}, {length, 1}}});
  }
  std::unique_ptr<Object> Done() {
    auto& anim = root->Add<Animator>();
    anim.clips.push_back(std::move(clip));
    anim.entry = "play";
    root->Add<DecorativeMotion>();
    return std::move(root);
  }
};

// Eight glints flying out of the star and fading.
Template StarBurst(Color c) {
  return [c] {
    StarEffect fx("StarBurst", c, 1.2f);
    for (int k = 0; k < 8; ++k) {
      std::string name = "Glint" + std::to_string(k);
      kit::Picture(kit::Node(*fx.root, name), Sparkle(k % 2 ? 14 : 20, WithAlpha(kWhite, 0.95f)));
      float a = kPi / 4 * k;
      Vec2 d{std::cos(a), std::sin(a)};
      fx.clip.tracks.push_back({name, P::PosX, {{0, d.x * 40}, {0.9f, d.x * 150}}});
      fx.clip.tracks.push_back({name, P::PosY, {{0, d.y * 40}, {0.9f, d.y * 150}}});
      fx.clip.tracks.push_back({name, P::Opacity, {{0, 1}, {0.9f, 0}, {1.2f, 0}}});
      fx.clip.tracks.push_back({name, P::Scale, {{0, 0.6f}, {0.9f, 1.1f}}});
    }
    return fx.Done();
  };
}

// Six small stars around the big one, twinkling in turn.
Template StarTwinkle(Color c) {
  return [c] {
    StarEffect fx("StarTwinkle", c, 1.6f);
    for (int k = 0; k < 6; ++k) {
      std::string name = "Twinkle" + std::to_string(k);
      float a = kPi / 3 * k + kPi / 6;
      Object& small = kit::Node(*fx.root, name, Vec2{std::cos(a), std::sin(a)} * 120);
      kit::Picture(small, shapes::Star({0, 0}, 20, 9, c));
      fx.controller->starFX.push_back(&small);
      float low = k % 2 ? 0.4f : 1.0f, high = k % 2 ? 1.0f : 0.4f;
      fx.clip.tracks.push_back({name, P::Scale, {{0, low}, {0.8f, high}, {1.6f, low}}});
    }
    return fx.Done();
  };
}

// Faint glints over the whole screen, blinking out of step.
std::unique_ptr<Object> BgTwinkles() {
  auto bg = std::make_unique<Object>("BgTwinkles");
  bg->tag = "Effects";
  auto& anim = bg->Add<Animator>();
  AnimClip clip{"play", 2, true, "", {}, {}};
  Scatter rnd{7};
  for (int k = 0; k < 16; ++k) {
    std::string name = "Glint" + std::to_string(k);
    Vec2 at{(rnd.Next() - 0.5f) * 680, (rnd.Next() - 0.5f) * 1200};
    kit::Picture(kit::Node(*bg, name, at), Sparkle(8 + rnd.Next() * 8, WithAlpha(kWhite, 0.9f)));
    float peak = rnd.Next() * 2;
    clip.tracks.push_back({name, P::Opacity, {{0, 0.1f}, {peak, 0.9f}, {2, 0.1f}}});
  }
  anim.clips.push_back(std::move(clip));
  anim.entry = "play";
  bg->Add<DecorativeMotion>();
  return bg;
}

// Golden glitter rising up the screen.
std::unique_ptr<Object> BgGlitter() {
  auto bg = std::make_unique<Object>("BgGlitter");
  bg->tag = "Effects";
  auto& anim = bg->Add<Animator>();
  const float length = 6, top = 680, bottom = -680;
  AnimClip clip{"play", length, true, "", {}, {}};
  Scatter rnd{19};
  for (int k = 0; k < 12; ++k) {
    std::string name = "Glitter" + std::to_string(k);
    float x = (rnd.Next() - 0.5f) * 660, start = bottom + rnd.Next() * (top - bottom);
    kit::Picture(kit::Node(*bg, name, {x, start}),
                 Sparkle(6 + rnd.Next() * 6, WithAlpha(kStarLight, 0.8f)));
    // Each rises at the same speed from its own height, wrapping from the top to the bottom.
    float wrap = length * (top - start) / (top - bottom);
    clip.tracks.push_back({name, P::PosX, {{0, x}}});
    clip.tracks.push_back(
        {name, P::PosY, {{0, start}, {wrap, top}, {wrap + 1e-3f, bottom}, {length, start}}});
  }
  anim.clips.push_back(std::move(clip));
  anim.entry = "play";
  bg->Add<DecorativeMotion>();
  return bg;
}

void FillEffectLists(vfxController& vfx) {
  for (int image = 0; image < vfxController::kStarImages; ++image)
    vfx.listStarFx[image] = {StarBurst(kStarColours[image]), StarTwinkle(kStarColours[image])};
  vfx.listBgFx = {Template{}, BgTwinkles, BgGlitter};
}

// ---- developer aids -----------------------------------------------------------------------

// The aids' column, in the margin left of the level select's buttons: readout on top, then the
// three selector buttons.
constexpr float kAidsWidth = 44;
constexpr float kAidsX = -360 + 4 + kAidsWidth / 2, kAidsTop = -160, kAidsStep = 45;

Button& SmallButton(Object& parent, std::string name, std::string label, Vec2 at) {
  Object& o = kit::Node(parent, std::move(name), at, {kAidsWidth, 36});
  kit::Picture(o, art::Card({kAidsWidth, 36}, 18, Rgb(0x3b2f5c, 0.6f), Rgb(0x000000, 0.2f), 3));
  kit::Label(o, "Label", std::move(label), 16, {0, 1}, kWhite, true);
  return kit::MakeButton(o);
}

void BuildStarFxSelector(Object& aids) {
  Object& selector = kit::Node(aids, "StarFxSelector");
  auto& vfx = selector.Add<vfxController>();
  FillEffectLists(vfx);
  vfxController* v = &vfx;
  // Star image 5 has no list: the cycle passes through "no star effect".
  SmallButton(aids, "btnStarImage", "star", {kAidsX, kAidsTop - kAidsStep}).AddListener([v] {
    v->ChangedStarImage((v->currentStarImage + 1) % (vfxController::kStarImages + 1));
  });
  SmallButton(aids, "btnStarFx", "fx", {kAidsX, kAidsTop - 2 * kAidsStep}).AddListener([v] {
    v->ChangedStarFX((v->currentStarFx + 1) % static_cast<int>(v->listStarFx[0].size()));
  });
  SmallButton(aids, "btnBgFx", "bg", {kAidsX, kAidsTop - 3 * kAidsStep}).AddListener([v] {
    v->ChangedBgFx((v->currentBgFx + 1) % static_cast<int>(v->listBgFx.size()));
  });
}

}  // namespace

void BuildMenuCharacters(Object& parent, Object* panelLevel, Engine& /*engine*/,
                         const GameContent& /*content*/) {
  auto group = std::make_unique<Object>("MenuCharacters");
  auto pet = art::MakePet();
  Animator* anims[3];
  for (int k = 0; k < 3; ++k) {
    anims[k] = art::LookAnimator(*pet, k);
    if (anims[k]) anims[k]->object().Add<DecorativeMotion>();
  }
  static const char* const kNames[3] = {"MenuHamster", "MenuCun", "MenuTho"};
  Object& visual = *pet->Child(0);
  for (int k = 0; k < 3; ++k) {
    std::unique_ptr<Object> look = visual.Child(0)->Detach();
    // Stand the character on the group's origin: its rig hangs the body from the feet.
    Object* body = look->Child(0) ? look->Child(0)->FindChild("Body") : nullptr;
    float feet = body ? -body->localPosition.y : 0;
    look->name = kNames[k];
    look->SetActive(true);
    look->localScale = {kCharacterScale, kCharacterScale};
    look->localPosition = {(k - 1) * kCharacterSpacing, feet * kCharacterScale, 0};
    group->AddChild(std::move(look));
  }
  // Wired before the group joins the scene, so its first enable already sees the characters.
  auto& ui = group->Add<UI_Character>();
  ui.anim_Hamter = anims[0];
  ui.anim_Cun = anims[1];
  ui.anim_Tho = anims[2];
  ui.panel_Level = panelLevel;
  parent.AddChild(std::move(group));
}

void BuildDeveloperAids(Object& canvas, Engine& /*engine*/, const GameContent& content) {
  if (!content.devAids) return;
  auto aids = std::make_unique<Object>("DevAids");
  aids->Add<Cmh>();
  Object& readout = kit::Node(*aids, "FPS", {kAidsX, kAidsTop}, {kAidsWidth, 32});
  auto& fps = readout.Add<FPS>();
  fps.SHOW = &readout.Add<Text>("", 22, Rgb(0x3b2f5c, 0.8f), TextAlign::Center, true);
  FPS* f = &fps;
  kit::MakeButton(readout).AddListener([f] { f->ReLoadPlay(); });
  BuildStarFxSelector(*aids);
  canvas.AddChild(std::move(aids));
}

}  // namespace sp
