/*
 * Settles the height first, 800 if the display query fails, then derives width.
 */
#include "platform/sdl/sdl_window_size.h"

#include <SDL.h>

#include <algorithm>

namespace sp {

void FitPortraitWindow(int& width, int& height) {
  height = 800;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    height = std::clamp(usable.h * 9 / 10, kMinWindowHeight, height);
  // Truncates: usable height 700 gives 630, then width 354.
  width = height * 9 / 16;
}

}  // namespace sp
