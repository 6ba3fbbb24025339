// starpaw-design render: a level as the game shows it (tiles with their edge pieces, the pet on
// the start tile, the level's camera size), drawn by the game's own off-screen renderer, with
// the level's hint path over it as numbered arrows.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/pack_loader.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/headless/offscreen_renderer.h"
#include "platform/render/graphic.h"
#include "scenes/art.h"
#include "scenes/board_art.h"
#include "scenes/design_scene.h"
#include "scenes/scene_kit.h"
#include "tools/commands.h"
#include "tools/pack_open.h"

namespace sp {

namespace {

using namespace art::palette;

// World sorting orders over the pet, so the whole path stays readable.
constexpr int kArrowOrder = 40, kBadgeOrder = 41, kNumberOrder = 42;
const Color kArrowFill = Rgb(0xe8457a);
const Color kArrowRim = Rgb(0xffffff);

Vec2 CellCentre(const D_Map_Hint::Info_Hint& c) {
  return {-8.5f + c.j, 9.0f - c.i};
}

// An arrow from a to b in world units: a shaft and a head, on a white rim.
Mesh ArrowMesh(Vec2 a, Vec2 b) {
  const float shaft = 0.12f, rim = 0.045f, headLength = 0.3f, headHalf = 0.2f;
  Vec2 d = b - a;
  float length = d.Length();
  Vec2 u = d * (1 / length), n{-u.y, u.x};
  Vec2 base = b - u * headLength;
  Mesh m = shapes::Line(a, base, shaft + 2 * rim, kArrowRim);
  m.Triangle(b + u * (rim * 2), base - u * rim + n * (headHalf + rim * 2),
             base - u * rim - n * (headHalf + rim * 2), kArrowRim);
  m.Add(shapes::Line(a, base + u * 0.01f, shaft, kArrowFill));
  m.Triangle(b, base + n * headHalf, base - n * headHalf, kArrowFill);
  m.UpdateBounds();
  return m;
}

// One arrow per swipe of the path, numbered from 1; a swipe taken again over the same cells
// shares its arrow, which then carries every number ("2,5"). Arrows sit right of their line of
// travel, so a swipe and its way back stay apart.
// `badgeScale` enlarges the numbers on boards seen from far away.
void AddPathArrows(Object& parent, const std::vector<D_Map_Hint::Info_Hint>& path,
                   float badgeScale) {
  const float inset = 0.22f, side = 0.14f;
  std::vector<std::pair<std::pair<Vec2, Vec2>, std::string>> arrows;
  std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, size_t> seen;
  for (size_t k = 1; k < path.size(); ++k) {
    const auto &from = path[k - 1], &to = path[k];
    if (from.i == to.i && from.j == to.j) continue;  // no swipe to draw
    auto key = std::make_pair(std::make_pair(from.i, from.j), std::make_pair(to.i, to.j));
    if (auto it = seen.find(key); it != seen.end()) {
      std::string& numbers = arrows[it->second].second;
      numbers.push_back(',');
      numbers.append(std::to_string(k));
      continue;
    }
    Vec2 a = CellCentre(from), b = CellCentre(to);
    Vec2 d = b - a;
    Vec2 u = d * (1 / d.Length()), right{u.y, -u.x};
    seen[key] = arrows.size();
    arrows.push_back(
        {{a + u * inset + right * side, b - u * inset + right * side}, std::to_string(k)});
  }
  std::vector<Vec2> badges;
  for (size_t k = 0; k < arrows.size(); ++k) {
    auto [a, b] = arrows[k].first;
    const std::string& number = arrows[k].second;
    Object& arrow = kit::Node(parent, "PathArrow" + std::to_string(k));
    kit::Picture(arrow, ArrowMesh(a, b), {}, kArrowOrder);
    // The number on the shaft, clear of the head and of the numbers already placed where
    // arrows cross.
    Vec2 u = (b - a) * (1 / (b - a).Length()), shaftEnd = b - u * 0.3f;
    Vec2 centre = a + (shaftEnd - a) * 0.5f;
    for (float t : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
      centre = a + (shaftEnd - a) * t;
      bool clear = std::none_of(badges.begin(), badges.end(),
                                [&](Vec2 o) { return (o - centre).Length() < 0.45f * badgeScale; });
      if (clear) break;
    }
    badges.push_back(centre);
    float r = 0.15f + 0.05f * float(number.size() - 1);
    Object& badge = kit::Node(arrow, "Number", centre);
    badge.localScale = {badgeScale, badgeScale};
    Mesh disc = shapes::RoundedRect({2 * r, 0.3f}, 0.15f, kArrowFill);
    disc.Add(shapes::RoundedRect({2 * r - 0.06f, 0.24f}, 0.12f, kWhite));
    kit::Picture(badge, std::move(disc), {}, kBadgeOrder);
    badge.Add<Text>(number, 0.2f, kInk, TextAlign::Center, true).sortingOrder = kNumberOrder;
  }
}

// The level's scene: camera, sky, the level object with its tiles, the pet, the path.
std::vector<std::unique_ptr<Object>> LevelScene(const D_Map_Hint& d, size_t k, int level) {
  std::vector<std::unique_ptr<Object>> roots;
  art::AddCameraAndSky(roots, d.list_Camera_Size[k]);

  // The level object at the world origin, as the game places it; the loader has made sure the
  // level has a start tile.
  const auto& path = d.list_Design_Hint[k].list;
  auto levelObject = std::make_unique<Object>("Level");
  std::vector<Object*> tiles = LayOutSlideTiles(*levelObject, d.list_Design_Map[k].list);
  // The pet stands on the start tile, whose star it has already taken.
  tiles[0]->Child(kTileStar)->SetActive(false);
  auto pet = art::MakePet();
  pet->localPosition = tiles[0]->localPosition;
  AddPathArrows(*levelObject, path, std::clamp(d.list_Camera_Size[k] / 6, 1.0f, 1.4f));
  roots.push_back(std::move(levelObject));
  roots.push_back(std::move(pet));

  auto canvas = std::make_unique<Object>("Canvas");
  canvas->Add<Canvas>();
  std::string caption = "Level " + std::to_string(level) + ": " + std::to_string(tiles.size()) +
                        " tiles, " + std::to_string(path.empty() ? 0 : path.size() - 1) + " swipes";
  kit::Label(*canvas, "Caption", caption, 40, {0, 590}, kInk, true);
  roots.push_back(std::move(canvas));
  return roots;
}

}  // namespace

int RunRender(const RenderArgs& a, std::ostream&, std::ostream& err) {
  std::optional<SlidePack> pack = OpenSlideLevel(a.pack, a.level, err);
  if (!pack) return 1;
  const D_Map_Hint& d = pack->data;
  const size_t k = size_t(a.level - 1);

  std::string error, warning;
  auto renderer = OffscreenRenderer::Create(error, [&warning](std::string_view w) { warning = w; });
  if (!renderer) {
    err << error << '\n';
    return 1;
  }
  AnimationSystem animation;  // puts the pet in its first pose
  Engine engine;
  engine.AddSystem(&animation);
  for (auto& root : LevelScene(d, k, a.level)) engine.world.AddRoot(std::move(root));
  engine.Frame(0, {});
  DrawList list;
  BuildDrawList(engine.world, list);
  renderer->Draw(list);
  if (!renderer->SavePng(a.png)) {
    err << (warning.empty() ? "cannot write PNG " + a.png : warning) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sp
