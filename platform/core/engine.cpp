/*
 * Runs the frame sequence and merges the systems' forecasts. Systems wrap the components' work,
 * and destroyed objects are flushed only after every AfterUpdate.
 */
#include "platform/core/engine.h"

#include <algorithm>

namespace sp {

Engine::~Engine() {
  // Components may reach services while they are torn down; objects go first.
  while (!world.Roots().empty()) world.DestroyImmediate(*world.Roots().back());
}

void Engine::Frame(float unscaledDt, const InputSnapshot& in) {
  input = in;
  world.AdvanceTime(unscaledDt);
  for (FrameSystem* s : systems_) s->BeforeUpdate(*this);
  world.UpdateComponents();
  world.RunTimedCalls();
  world.RunRoutines();
  for (FrameSystem* s : systems_) s->AfterUpdate(*this);
  world.FlushDestroyed();
  scenes.Step();
}

// Any system moving now sets `now`, and the smallest wait wins; with no systems the result is no
// change, ever.
ComingChange Engine::NextSystemChange() const {
  ComingChange out;
  for (const FrameSystem* s : systems_) {
    ComingChange c = s->NextChange(*this);
    out.now = out.now || c.now;
    out.seconds = std::min(out.seconds, c.seconds);
  }
  return out;
}

}  // namespace sp
