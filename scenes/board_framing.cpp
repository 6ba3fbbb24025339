/*
 * Each frame the component asks which slide level is on screen, measures its tiles, turns those
 * bounds into a camera centre and size, and writes them to the main camera. With no such level the
 * camera goes back to its rest position. Measuring and fitting are free functions without state;
 * only the component keeps the last frame it worked out.
 */
#include "scenes/board_framing.h"

#include <algorithm>

#include "frontend/manager_canvas.h"
#include "levels/design_components.h"
#include "levels/manager.h"
#include "platform/core/world.h"
#include "platform/render/graphic.h"
#include "scenes/board_art.h"

namespace sp {

CameraFrame FrameBoard(BoardBounds b, float levelSize, PlayArea area) {
  const float halfScreen = kScreenHeight / 2.0f;
  const Vec2 extent = b.max - b.min;
  // Pixels per unit are halfScreen / size; the board must fit the area both ways.
  const float size = std::max({levelSize, halfScreen * extent.y / (area.top - area.bottom),
                               halfScreen * extent.x / (area.right - area.left)});
  const float k = halfScreen / size;
  const Vec2 mid = (b.min + b.max) * 0.5f;
  const float half = extent.y * k / 2;
  // Both limits meet when height decides the size, and the max keeps rounding from putting the
  // upper one below the lower, which std::clamp does not allow. With a half screen of 640 and the
  // default area, a board 10 units high gives size 8.31, k = 77, half = 385 and screenY = 135.
  const float screenY =
      std::clamp(0.0f, area.bottom + half, std::max(area.bottom + half, area.top - half));
  const float screenX = (area.left + area.right) / 2;
  // Raising the board on screen means lowering the camera, hence the subtraction.
  return {{mid.x - screenX / k, mid.y - screenY / k}, size};
}

BoardBounds TileBounds(const Object& level) {
  const Vec3 origin = level.WorldPosition();
  BoardBounds b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (int k = 0; k < level.ChildCount(); ++k) {
    const Vec3 p = origin + level.Child(k)->localPosition;
    b.min = {std::min(b.min.x, p.x - 0.5f), std::min(b.min.y, p.y - 0.5f - art::kTileDepth.y)};
    b.max = {std::max(b.max.x, p.x + 0.5f + art::kTileDepth.x), std::max(b.max.y, p.y + 0.5f)};
  }
  // Without children the bounds are still inverted, so a unit square stands in and the extent
  // stays positive.
  if (b.min.x > b.max.x) return {{-0.5f, -0.5f}, {0.5f, 0.5f}};
  return b;
}

const Object* SlideBoardShown() {
  // The newest level is the last child: a replaced one stays a child until the frame ends.
  const Object* levels = Manager::Instance ? Manager::Instance->transParrentLevel : nullptr;
  const Object* level =
      levels && levels->ChildCount() > 0 ? levels->Child(levels->ChildCount() - 1) : nullptr;
  const ManagerCanvas* front = ManagerCanvas::Instance;
  const Hint_Level* data = level ? level->Get<Hint_Level>() : nullptr;
  const bool playing = data && level->ActiveInHierarchy() && level->ChildCount() > 0 && front &&
                       front->objGamePlay && front->objGamePlay->ActiveInHierarchy();
  return playing ? level : nullptr;
}

void BoardFraming::Update() {
  Camera* cam = MainCamera(world());
  if (!cam) return;
  Object& eye = cam->object();
  const Object* level = SlideBoardShown();
  if (!level) {
    eye.localPosition = restPosition;
    return;
  }
  // Not null here: SlideBoardShown returns only levels that have a Hint_Level.
  const Hint_Level* data = level->Get<Hint_Level>();
  if (framedVersion_ != world().StructureVersion() || framedLevel_ != level ||
      framedSize_ != data->camera_Size) {
    frame_ = FrameBoard(TileBounds(*level), data->camera_Size);
    framedVersion_ = world().StructureVersion();
    framedLevel_ = level;
    framedSize_ = data->camera_Size;
  }
  eye.localPosition = {frame_.centre.x, frame_.centre.y, restPosition.z};
  cam->orthographicSize = frame_.size;
}

}  // namespace sp
