// A window that keeps its last picture redraws only the boxes that changed: over the whole game
// (start screen, level select and a page flip, slides that collect stars, the win panel, a
// pause) the partial frames must give the very pixels of a full redraw.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/headless/offscreen_renderer.h"
#include "platform/headless/session_runner.h"
#include "platform/render/changed_boxes.h"
#include "tests/support/game_harness.h"
#include "tests/support/screen_tour.h"

namespace sp {
namespace {

// Where two surfaces differ first, as "x, y"; empty when they are the same.
std::string FirstDifference(const SDL_Surface& a, const SDL_Surface& b) {
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = static_cast<const uint32_t*>(a.pixels) + y * a.pitch / 4;
    const auto* rb = static_cast<const uint32_t*>(b.pixels) + y * b.pitch / 4;
    if (std::memcmp(ra, rb, a.w * 4) == 0) continue;
    for (int x = 0; x < a.w; ++x)
      if (ra[x] != rb[x]) return std::to_string(x) + ", " + std::to_string(y);
  }
  return "";
}

TEST(PartialRedraw, EqualsAFullRedrawOnEveryScreen) {
  test::GameHarness h("starpaw-partial");
  h.Start();
  std::string error;
  auto full = OffscreenRenderer::Create(error), partial = OffscreenRenderer::Create(error);
  ASSERT_TRUE(full && partial) << error;
  DrawList shown, next;
  int frame = 0, partialFrames = 0, compared = 0;
  SessionHooks hooks;
  hooks.frame = [&](const InputSnapshot& in) {
    h.Frame(in);
    h.game().Draw(next);
    std::vector<ScreenBox> boxes;
    if (frame == 0) {
      partial->Draw(next);
    } else {
      boxes = partial->DrawChanges(shown, next);
      const ScreenBox whole{0, 0, kScreenWidth, kScreenHeight};
      partialFrames += !boxes.empty() && !(boxes.size() == 1 && boxes[0] == whole);
    }
    std::swap(shown, next);
    // Both renderers see every frame: what each has baked follows from the frames it drew.
    full->Draw(shown);
    // Comparing costs much: every third frame, and every frame the boxes were few.
    if (frame++ % 3 == 0 || (boxes.size() > 0 && boxes.size() < 4)) {
      ++compared;
      std::string at = FirstDifference(full->Surface(), partial->Surface());
      EXPECT_EQ(at, "") << "frame " << frame << ": a partial redraw differs at " << at;
      if (!at.empty()) throw std::runtime_error("stop at the first difference");
    }
  };
  auto script = ParseSession(test::kScreenTour, &error);
  ASSERT_TRUE(script) << error;
  std::ostringstream out;
  SessionRunner runner(h.engine(), std::move(hooks), out);
  try {
    EXPECT_EQ(runner.Run(*script), 0) << out.str();
  } catch (const std::runtime_error&) {
  }
  // The tour must have drawn mostly partial frames, or it proves nothing.
  EXPECT_GT(partialFrames, 200) << compared << " frames compared";
}

}  // namespace
}  // namespace sp
