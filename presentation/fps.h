#pragma once
// The developers' frame-rate readout, which can also reload the scene.
#include <string>

#include "platform/render/graphic.h"

namespace sp {

class FPS : public Component {
 public:
  float deltaTime = 0;  // smoothed frame interval, seconds
  Text* SHOW = nullptr;

  void Update() override;
  // Reloads the active scene and lets game time run again.
  void ReLoadPlay();
};

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double x);
// 1 / `deltaTime` as a whole number; empty when the interval gives no finite rate.
std::string FrameRateText(float deltaTime);

}  // namespace sp
