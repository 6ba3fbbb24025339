// Sprites drawn from baked pieces must look as their triangles do: over every screen (start
// screen, level select and a page flip, slides collecting stars, the win panel, a pause, the
// shop, a cat-grid level) a frame drawn with baking is set against the same frame drawn as
// triangles, at the reference size and at a window's smaller scale.
//
// The tolerance: a piece is the sprite's own triangles filled at the output scale onto a
// transparent surface and blended once, so where the sprite rests its pixels differ from the
// triangles' only by the rounding of that blend and of storing a translucent colour in 8 bits
// (3 levels seen; kLevels allows 5). A sprite that moves is drawn from a piece baked where it
// stood, moved by whole output pixels: its edges may shift by half a pixel, so in a frame where
// things move a share of the pixels, those edges, may differ by more (kEdgeShare of the screen:
// a whole page of level buttons sliding, drawn from pieces, gives up to 1.3% at 450 x 800).
// Most frames of the tour rest and must have no pixel beyond kLevels at all: more than half of
// the frames compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/headless/offscreen_renderer.h"
#include "platform/headless/session_runner.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_tour.h"

namespace sp {
namespace {

constexpr int kLevels = 5;
constexpr double kEdgeShare = 0.015;

constexpr const char* kShopTour = R"(frames 30
tap btnShop
frames 60
expect shown objShopPanel
frames 20
)";

constexpr const char* kCatGridTour = R"(frames 10
tap btnPacks
frames 40
tap btnMenuPack1
frames 40
tap Pack1Level1
frames 100
expect shown objCatGrid
drag 289.8 574.8 419.8 574.8 4
frames 20
)";

struct Difference {
  int worst = 0;     // the largest channel difference of any pixel
  double share = 0;  // of pixels with a channel more than kLevels apart
};

Difference Compare(const SDL_Surface& a, const SDL_Surface& b) {
  Difference d;
  size_t off = 0;
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = static_cast<const uint32_t*>(a.pixels) + y * a.pitch / 4;
    const auto* rb = static_cast<const uint32_t*>(b.pixels) + y * b.pitch / 4;
    for (int x = 0; x < a.w; ++x) {
      if (ra[x] == rb[x]) continue;
      int most = 0;
      for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(static_cast<int>((ra[x] >> shift) & 0xff) -
                                       static_cast<int>((rb[x] >> shift) & 0xff)));
      d.worst = std::max(d.worst, most);
      off += most > kLevels;
    }
  }
  d.share = static_cast<double>(off) / (static_cast<double>(a.w) * a.h);
  return d;
}

struct Tour {
  const char* name;
  const char* script;
};

class BakedArt : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BakedArt, LooksAsItsTrianglesOnEveryScreen) {
  const auto [width, height] = GetParam();
  for (const Tour& tour :
       {Tour{"main", test::kScreenTour}, Tour{"shop", kShopTour}, Tour{"cat grid", kCatGridTour}}) {
    SCOPED_TRACE(tour.name);
    test::GameHarness h("starpaw-baked");
    h.Start();
    std::string error;
    auto baked = OffscreenRenderer::CreateSized(width, height, error);
    auto plain = OffscreenRenderer::CreateSized(width, height, error);
    ASSERT_TRUE(baked && plain) << error;
    plain->SetBaking(false);
    DrawList list;
    int frame = 0, compared = 0, exact = 0;
    size_t sprites = 0, fromPieces = 0;
    double worstShare = 0;
    SessionHooks hooks;
    hooks.frame = [&](const InputSnapshot& in) {
      h.Frame(in);
      h.game().Draw(list);
      baked->Draw(list);
      if (frame++ % 4 != 0) return;
      plain->Draw(list);
      ++compared;
      sprites += list.sprites.size();
      fromPieces += baked->Drawer().SpritesFromPieces();
      Difference d = Compare(baked->Surface(), plain->Surface());
      worstShare = std::max(worstShare, d.share);
      exact += d.share == 0;
      EXPECT_LE(d.share, kEdgeShare) << "frame " << frame << ": " << d.share * 100
                                     << "% of the pixels differ by more than " << kLevels;
    };
    auto script = ParseSession(tour.script, &error);
    ASSERT_TRUE(script) << error;
    std::ostringstream out;
    SessionRunner runner(h.engine(), std::move(hooks), out);
    EXPECT_EQ(runner.Run(*script), 0) << out.str();
    EXPECT_GT(exact * 2, compared) << exact << " of " << compared << " frames within " << kLevels;
    // Most sprites must have been drawn from pieces, or the tour proves nothing.
    EXPECT_GT(fromPieces, sprites * 3 / 4) << fromPieces << " of " << sprites << " sprites";
    std::printf(
        "%s at %dx%d: %d frames compared, %zu of %zu sprites from pieces, worst share "
        "%.4f%%, %zu pieces kept (%zu KB)\n",
        tour.name, width, height, compared, fromPieces, sprites, worstShare * 100,
        baked->Drawer().Baked().Pieces(), baked->Drawer().Baked().Texels() * 4 / 1024);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BakedArt,
                         ::testing::Values(std::pair{kScreenWidth, kScreenHeight},
                                           std::pair{450, 800}));

}  // namespace
}  // namespace sp
