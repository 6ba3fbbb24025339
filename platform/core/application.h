#pragma once
// What a backend drives: one frame at a time, then a picture of it.
#include "platform/core/engine.h"
#include "platform/render/draw_list.h"

namespace sp {

class Application {
 public:
  virtual ~Application() = default;
  virtual Engine& engine() = 0;
  virtual void Frame(float dt, const InputSnapshot& in) = 0;
  // The picture of the engine's world. The window skips the call while nothing it reads in
  // the world changed (see DrawInputs).
  virtual void Draw(DrawList& out) const = 0;
};

}  // namespace sp
