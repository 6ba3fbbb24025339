#pragma once
// Where the camera looks while a slide board is played. The board is centred on its tiles'
// drawn bounds (an odd column count leaves the grid's origin half a tile off), inside the
// play area between the top bar and the hint strip; a board taller than that area is shown
// smaller than its level's camera size so no row sits under the strip. Only the camera moves:
// tiles keep their lattice positions, so moves and hits are unchanged.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {

// The play area on the 720 x 1280 reference screen, in canvas pixels (origin at the centre):
// below the top bar's buttons, above the hint strip, clear of the side edges.
struct PlayArea {
  float left = -340, right = 340, bottom = -250, top = 520;
};

struct BoardBounds {
  Vec2 min, max;  // world units
};

struct CameraFrame {
  Vec2 centre;  // world point at the screen's centre
  float size;   // half the visible height, world units
};

// The frame for a board drawn over `bounds`: at least `levelSize` (the level's camera size),
// larger only when the board would not fit the area; the board at the screen's centre when it
// fits there, else moved up or down just enough to stay inside the area.
CameraFrame FrameBoard(BoardBounds bounds, float levelSize, PlayArea area = {});

// Drawn bounds of the tiles under `level` (their lattice cells plus the block depth).
BoardBounds TileBounds(const Object& level);

// The slide level whose board the play screen shows; null when none is shown.
const Object* SlideBoardShown();

// On its own root after the canvas, so it runs after the frame's level loads: while the slide
// board is shown it frames it; otherwise it puts the camera back where the scene built it.
class BoardFraming : public Component {
 public:
  Vec3 restPosition{};
  void Update() override;

 private:
  // The frame last worked out, kept while the scene's structure stays as it was: tiles do not
  // move, so only a new level, a shown or hidden object or a new camera size changes it.
  uint64_t framedVersion_ = ~uint64_t{0};
  const Object* framedLevel_ = nullptr;
  float framedSize_ = 0;
  CameraFrame frame_{};
};

}  // namespace sp
