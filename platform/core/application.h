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
  virtual void Draw(DrawList& out) const = 0;
};

}  // namespace sp
