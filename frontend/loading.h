#pragma once
// The loading screen: loads "GamePlay" in the background, fills the bar with the progress and
// lets the scene activate once the load holds at 0.9.
#include "platform/core/component.h"
#include "platform/render/graphic.h"

namespace sp {

class Loading : public Component {
 public:
  Sprite* LoadingBar = nullptr;
  int targetFrameRate = 60;

  void Start() override;

 private:
  Routine LoadScene();
};

}  // namespace sp
