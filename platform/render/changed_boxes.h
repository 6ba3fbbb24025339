#pragma once
// Where two pictures differ, as a few boxes of the reference screen: a window that keeps its
// last picture redraws and presents only these.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace sp {

struct ScreenBox {
  int x = 0, y = 0, w = 0, h = 0;  // reference pixels, origin top-left
  bool operator==(const ScreenBox&) const = default;
};

// An area of the reference screen, in fractional pixels.
struct ScreenArea {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The bounds of `n` vertices (n > 0).
ScreenArea VertexArea(const DrawVertex* v, uint32_t n);

// Boxes covering every pixel that may differ between `before` and `after`, and the areas
// `alsoChanged` (what a backend draws differently from the last time although the triangles
// stand still): none for the same picture, the whole screen when the layout differs (commands,
// texts, vertex count, clear or bar colours) or when most of the screen changed. Boxes are whole
// tiles of kChangeTile pixels, disjoint, inside the screen.
std::vector<ScreenBox> ChangedBoxes(const DrawList& before, const DrawList& after,
                                    const std::vector<ScreenArea>& alsoChanged = {});

constexpr int kChangeTile = 16;

}  // namespace sp
