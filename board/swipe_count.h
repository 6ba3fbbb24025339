#pragma once
// The play screen's swipe count: the slides made in the level in play, from the board's record.
#include "platform/core/component.h"
#include "platform/render/graphic.h"

namespace sp {

class SwipeCount : public Component {
 public:
  Text* text = nullptr;
  Object* card = nullptr;  // the text's card, with the text on it
  // Hidden while a cat-grid level is played: it counts slides only.
  void Update() override;
};

}  // namespace sp
