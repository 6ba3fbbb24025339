/*
 * Checks the rounding and text helpers directly, then drives the component through whole engine
 * frames to see its smoothing, its freeze and its scene reload.
 */
#include "presentation/fps.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace sp {
namespace {

TEST(Fps, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double x, rounded;
  };
  const Case cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2}, {59.5, 60}, {60.5, 60},
                        {60.49, 60}, {60.51, 61}, {61, 61}, {0.2, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
  EXPECT_EQ(FrameRateText(0.4f), "2");  // 1 / 0.4 = 2.5
  EXPECT_EQ(FrameRateText(1 / 60.f), "60");
  EXPECT_EQ(FrameRateText(0), "");
}

struct Readout {
  Engine engine;
  FPS* fps = nullptr;
  Text* text = nullptr;
  Readout() {
    Object& o = engine.world.CreateRoot("FPS");
    text = &o.Add<Text>("-", 20);
    fps = &o.Add<FPS>();
    fps->SHOW = text;
  }
};

TEST(Fps, SmoothsTheFrameIntervalAndHoldsWhileTimeIsFrozen) {
  Readout r;
  r.engine.Frame(0.02f, {});
  EXPECT_FLOAT_EQ(r.fps->deltaTime, 0.002f);  // a tenth of the way from 0
  // The average starts at 0, so the first reading is far too high: 1 / 0.002 = 500 for a 50 fps
  // frame.
  EXPECT_EQ(r.text->text, "500");
  r.engine.Frame(0.02f, {});
  EXPECT_FLOAT_EQ(r.fps->deltaTime, 0.0038f);
  // 0.002 + 0.018 * 0.1 = 0.0038, and 1 / 0.0038 is about 263.2.
  EXPECT_EQ(r.text->text, "263");

  r.engine.time().timeScale = 0;
  // Were this long frame counted, the average would rise to about 0.0534 and the text would read
  // 19.
  r.engine.Frame(0.5f, {});
  EXPECT_FLOAT_EQ(r.fps->deltaTime, 0.0038f);
  EXPECT_EQ(r.text->text, "263");

  // Game time slowed down is still measured in real frames.
  r.engine.time().timeScale = 0.5f;
  // Starting at the frame's own interval makes the smoothing step zero. Scaled time would pull the
  // average down by a twentieth and show 63.
  r.fps->deltaTime = 1 / 60.f;
  r.engine.Frame(1 / 60.f, {});
  EXPECT_EQ(r.text->text, "60");
}

TEST(Fps, ReLoadPlayReloadsTheActiveSceneAndUnfreezesTime) {
  Engine engine;
  int builds = 0;
  engine.scenes.Register("GamePlay", [&](Engine&) {
    ++builds;
    std::vector<std::unique_ptr<Object>> roots;
    roots.push_back(std::make_unique<Object>("FPS"));
    roots.back()->Add<FPS>();
    return roots;
  });
  engine.scenes.Load("GamePlay");
  for (int k = 0; k < 3; ++k) engine.Frame(1 / 60.f, {});
  // Pins the count at one, so a second build can only come from the reload.
  ASSERT_EQ(builds, 1);
  engine.time().timeScale = 0;
  engine.world.Find("FPS")->Get<FPS>()->ReLoadPlay();
  EXPECT_EQ(engine.time().timeScale, 1);
  for (int k = 0; k < 3; ++k) engine.Frame(1 / 60.f, {});
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.scenes.Active(), "GamePlay");
}

}  // namespace
}  // namespace sp
