// The "Loading" scene: title, a paw and the loading bar over the sky.
#include "frontend/loading.h"
#include "scenes/art.h"
#include "scenes/scene_kit.h"
#include "scenes/scenes.h"

namespace sp {

// Builds two root objects, a camera and a canvas, and hands both to the caller. The canvas
// children go in from back to front, background first and texts last, and the bar's fill hangs
// under its card. The Loading component goes on last, once the fill sprite it drives exists.
std::vector<std::unique_ptr<Object>> BuildLoadingScene(Engine&, const GameContent& content) {
  using namespace art::palette;
  std::vector<std::unique_ptr<Object>> roots;
  auto camera = std::make_unique<Object>("Main Camera");
  camera->Add<Camera>().background = kSkyTop;
  roots.push_back(std::move(camera));

  auto canvas = std::make_unique<Object>("Canvas");
  canvas->Add<Canvas>();
  kit::Picture(kit::Node(*canvas, "Background"), art::Background({720, 1280}, kSkyTop, kSkyBottom));
  kit::Picture(kit::Node(*canvas, "Clouds", {0, 300}), art::Clouds(640, 500, 7));
  kit::Picture(kit::Node(*canvas, "Paw", {0, 170}), art::PawPrint(220, Rgb(0xffffff, 0.9f)));
  kit::Picture(kit::Node(*canvas, "Star", {110, 290}), art::StarBadge(48, kGold, kGoldDark));
  kit::Label(*canvas, "Title", "Starpaw", 120, {0, -40}, kInk, true);
  kit::Label(*canvas, "Subtitle", "slide, collect, shine", 36, {0, -120}, Rgb(0x3b2f5c, 0.7f));

  Object& bar = kit::Node(*canvas, "Bar", {0, -330});
  kit::Picture(bar, art::Card({480, 44}, 22, kCream, Rgb(0xc9a86a), 6));
  Object& fill = kit::Node(bar, "LoadingBar");
  Sprite& fillSprite =
      kit::Picture(fill, shapes::RoundedRectGradient({460, 28}, 14, Rgb(0xffe27a), kGoldDark));
  // Starts empty. The 460 x 28 fill inside the 480 x 44 card leaves a rim of 10 at the sides and 8
  // above and below.
  fillSprite.fillAmount = 0;
  kit::Label(*canvas, "LoadingText", "Loading...", 34, {0, -400}, kInk);

  auto& loading = canvas->Add<Loading>();
  // A plain pointer into the canvas's own tree; moving the unique_ptr below leaves the objects
  // where they are.
  loading.LoadingBar = &fillSprite;
  loading.targetFrameRate = content.settings.loading.targetFrameRate;
  roots.push_back(std::move(canvas));
  return roots;
}

}  // namespace sp
