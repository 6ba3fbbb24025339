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

namespace sp {
namespace {

constexpr const char* kTour = R"(frames 40
tap btnMenu
frames 50
swipe left
frames 50
swipe right
frames 40
key back
frames 40
tap btnPlayNow
frames 60
swipe left
frames 12
swipe down
frames 8
swipe right
frames 12
swipe up
frames 12
wait 2.5
expect shown objWin
tap btnNext
frames 60
tap btnEnbPauseGamePlay
frames 40
)";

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
    std::vector<ScreenBox> boxes = ChangedBoxes(shown, next);
    if (frame == 0) {
      partial->Draw(next);
    } else {
      const ScreenBox whole{0, 0, kScreenWidth, kScreenHeight};
      partialFrames += !boxes.empty() && !(boxes.size() == 1 && boxes[0] == whole);
      partial->DrawBoxes(next, boxes);
    }
    std::swap(shown, next);
    // A full redraw costs much: every third frame, and every frame the boxes were few.
    if (frame++ % 3 == 0 || (boxes.size() > 0 && boxes.size() < 4)) {
      full->Draw(shown);
      ++compared;
      std::string at = FirstDifference(full->Surface(), partial->Surface());
      EXPECT_EQ(at, "") << "frame " << frame << ": a partial redraw differs at " << at;
      if (!at.empty()) throw std::runtime_error("stop at the first difference");
    }
  };
  auto script = ParseSession(kTour, &error);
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
