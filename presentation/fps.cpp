/*
 * Smooths the real frame interval and shows its inverse as a whole number.
 */
#include "presentation/fps.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine.h"

namespace sp {

double RoundHalfEven(double x) {
  double down = std::floor(x);
  double rest = x - down;
  if (rest > 0.5) return down + 1;
  if (rest < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

std::string FrameRateText(float deltaTime) {
  // Written as a negation so that NaN is rejected along with zero and negatives.
  if (!(deltaTime > 0)) return {};
  float rate = 1.0f / deltaTime;
  // A tiny enough interval overflows the division to infinity.
  if (!std::isfinite(rate)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", RoundHalfEven(rate));
  return text;
}

void FPS::Update() {
  const Time& t = engine().time();
  // A frozen game is not a slow one: the readout keeps its last rate.
  if (t.timeScale == 0) return;
  // A tenth of the gap is closed each frame: 0.002 with a 0.02 frame gives 0.0038.
  deltaTime += (t.unscaledDeltaTime - deltaTime) * 0.1f;
  std::string text = FrameRateText(deltaTime);
  if (SHOW && !text.empty()) SHOW->text = text;
}

void FPS::ReLoadPlay() {
  engine().scenes.ReloadActive();
  engine().time().timeScale = 1;
}

}  // namespace sp
