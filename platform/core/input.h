#pragma once
// One frame's input, taken by the backend before the frame and read by components during it.
#include <vector>

#include "platform/core/math.h"

namespace sp {

// Next and Previous move the menu focus (Tab, Shift+Tab); Press presses the focused button
// (Enter, as Space also does). A gamepad's buttons arrive as these keys too.
enum class Key { Back, Space, Up, Down, Left, Right, Next, Previous, Press, Undo };

struct InputSnapshot {
  bool pointerDown = false;  // the primary pointer went down this frame
  bool pointerHeld = false;  // it is down (also true on the frame it went down)
  bool pointerUp = false;    // it went up this frame
  Vec2 pointer;              // screen pixels of the 720 x 1280 reference screen, origin bottom-left
  std::vector<Key> keysDown;

  bool KeyDown(Key k) const {
    for (Key d : keysDown)
      if (d == k) return true;
    return false;
  }
};

}  // namespace sp
