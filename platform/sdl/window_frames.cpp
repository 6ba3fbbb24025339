#include "platform/sdl/window_frames.h"

#include <algorithm>
#include <cmath>

namespace sp {
namespace {

class WindowScreen final : public FrameScreen {
 public:
  explicit WindowScreen(SdlWindow& window) : window_(window) {}
  bool HadEvents() const override { return window_.HadEvents(); }
  bool NeedsRedraw() const override { return window_.NeedsRedraw(); }
  void Draw(const DrawList& list) override { window_.Draw(list); }

 private:
  SdlWindow& window_;
};

}  // namespace

WindowFrames::WindowFrames(Application& app, SdlWindow& window)
    : WindowFrames(app, std::make_unique<WindowScreen>(window), nullptr) {}

WindowFrames::WindowFrames(Application& app, FrameScreen& screen)
    : WindowFrames(app, nullptr, &screen) {}

WindowFrames::WindowFrames(Application& app, std::unique_ptr<FrameScreen> own, FrameScreen* screen)
    : app_(app),
      window_(std::move(own)),
      screen_(screen ? *screen : *window_),
      rate_(app.engine().time().targetFrameRate),
      planned_(1.0 / rate_),
      version_(app.engine().world.StructureVersion()) {}

FrameResult WindowFrames::Run(const InputSnapshot& in, double now) {
  Engine& engine = app_.engine();
  FrameResult out;
  ++run_;
  // Game time follows real time, also over a chosen sleep; a long stall beyond it (a dragged
  // window, a hidden browser tab, a debugger) must not turn into one huge step.
  double elapsed = now - last_;
  float dt = static_cast<float>(std::min(elapsed, std::isinf(planned_) ? elapsed : planned_ + 0.1));
  if (first_) shownAt_ = now;
  last_ = now;
  app_.Frame(first_ ? 1.0f / rate_ : dt, in);
  if (engine.QuitRequested()) {
    out.quit = true;
    return out;
  }
  FrameFacts facts;
  facts.input = screen_.HadEvents() || in.pointerHeld;
  // A scene load steps once a frame: it runs at the full rate, as a new layout does.
  facts.structureChanged = engine.world.StructureVersion() != version_ || engine.scenes.Loading();
  version_ = engine.world.StructureVersion();
  bool mustDraw = first_ || screen_.NeedsRedraw();
  if (inputs_.Changed(engine.world) || mustDraw) {
    app_.Draw(next_);
    PictureChange change = ComparePictures(shown_, next_);
    facts.motion = ClassifyMotion(change, now - shownAt_);
    if (mustDraw || facts.motion != PictureMotion::Still) {
      screen_.Draw(next_);
      std::swap(shown_, next_);
      shownAt_ = now;
      ++drawn_;
      out.drawn = true;
      out.first = first_;
      first_ = false;
    }
  }
  rate_ = engine.time().targetFrameRate;
  facts.secondsUntilDue = engine.world.SecondsUntilDue();
  facts.routineEachFrame = engine.world.RoutinesWaitFrames();
  planned_ = SecondsUntilNextFrame(facts, 1.0 / rate_);
  // The picture stands: the loop may wait only until an animation next moves, steps or calls
  // the game (a fade holding its colour until the screen behind it changes, a banner stilled by
  // reduced motion that hides itself on time).
  if (planned_ > 1.0 / rate_) {
    ComingChange coming = engine.NextSystemChange();
    facts.animating = coming.now;
    facts.secondsUntilDue = std::min(facts.secondsUntilDue, coming.seconds);
    planned_ = SecondsUntilNextFrame(facts, 1.0 / rate_);
  }
  out.secondsUntilNext = planned_;
  return out;
}

}  // namespace sp
