// starpaw-idle-walk: the walk's random player (tests/soak/soak_player.h) over the whole game,
// with frames made by the window's own frame rules (WindowFrames) on a virtual clock: a frame
// runs when an input comes or when the rules asked for it, and the frames they skip are the
// window's sleeps. The pictures go to an off-screen surface as the window draws them (only what
// changed). Each time the loop would wait longer than a frame, the surface must equal a fresh
// full render of the scene, and nothing may be under way that the wait would sleep through: the
// fade, an animation clip before its end, a sliding pet, a timed call due before the wait ends.
// Exits 0 when every wait held, 1 on a fault (the seed, the step and the first pictures that
// differ are reported), 2 on a bad command line or content.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>

#include "board/player_control.h"
#include "frontend/manager_canvas.h"
#include "platform/anim/animator.h"
#include "platform/headless/offscreen_renderer.h"
#include "platform/headless/session_runner.h"
#include "platform/sdl/window_frames.h"
#include "tests/soak/played_game.h"
#include "tests/soak/soak_player.h"
#include "tests/support/played_run_options.h"

#ifndef STARPAW_CONTENT_DIR
#define STARPAW_CONTENT_DIR "content"
#endif

namespace sp {
namespace {

constexpr int kCloseOneIn = 5000;         // the player closes the game after about this many moves
constexpr double kEpsilon = 1e-6;         // seconds: clock rounding
constexpr int64_t kProgressEvery = 1000;  // steps between the progress lines on stderr

// The off-screen surface, drawn as the desktop window draws its own surface: whole at first,
// then only the boxes that changed. A second surface is shown the same frames, each drawn whole:
// what a drawer bakes follows from the frames it was shown, so the picture a full redraw gives at
// a wait is that surface's, not that of a renderer shown only the waits.
class OffscreenScreen final : public FrameScreen {
 public:
  OffscreenScreen(OffscreenRenderer& changed, OffscreenRenderer& whole)
      : changed_(changed), whole_(whole) {}
  bool HadEvents() const override { return events_; }
  bool NeedsRedraw() const override { return false; }
  void Draw(const DrawList& list) override {
    if (first_)
      changed_.Draw(list);
    else
      changed_.DrawChanges(last_, list);
    whole_.Draw(list);
    first_ = false;
    last_ = list;
  }
  void SetEvents(bool events) { events_ = events; }
  const DrawList& Shown() const { return last_; }

 private:
  OffscreenRenderer& changed_;
  OffscreenRenderer& whole_;
  DrawList last_;
  bool first_ = true, events_ = false;
};

// Where two surfaces of one size differ.
struct PictureDifference {
  int64_t pixels = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // the box of the pixels that differ
  int channel = 0;                                   // the largest difference of one channel
  std::string Describe() const {
    return std::to_string(pixels) + " pixels in x " + std::to_string(x0) + ".." +
           std::to_string(x1) + ", y " + std::to_string(y0) + ".." + std::to_string(y1) +
           ", by up to " + std::to_string(channel) + " in a channel";
  }
};

PictureDifference Compare(const SDL_Surface& a, const SDL_Surface& b) {
  PictureDifference d;
  for (int y = 0; y < a.h; ++y) {
    const auto* ra = static_cast<const uint32_t*>(a.pixels) + y * a.pitch / 4;
    const auto* rb = static_cast<const uint32_t*>(b.pixels) + y * b.pitch / 4;
    if (std::memcmp(ra, rb, static_cast<size_t>(a.w) * 4) == 0) continue;
    for (int x = 0; x < a.w; ++x) {
      if (ra[x] == rb[x]) continue;
      ++d.pixels;
      d.x0 = std::min(d.x0, x), d.x1 = std::max(d.x1, x);
      d.y0 = std::min(d.y0, y), d.y1 = std::max(d.y1, y);
      for (int shift = 0; shift < 32; shift += 8)
        d.channel = std::max(d.channel, std::abs(static_cast<int>((ra[x] >> shift) & 255) -
                                                 static_cast<int>((rb[x] >> shift) & 255)));
    }
  }
  return d;
}

// Whether a one-off clip at `t` has an event or a change of a keyed value still to come (a clip
// stilled by reduced motion may have neither).
bool StillToCome(const AnimClip& clip, float t) {
  for (const AnimEvent& e : clip.events)
    if (e.t > t) return true;
  for (const AnimTrack& track : clip.tracks)
    for (size_t k = 1; k < track.keys.size(); ++k)
      if (track.keys[k].t > t && track.keys[k].v != track.keys[k - 1].v) return true;
  return !clip.next.empty();
}

// What the scene shows under way, read from the scene itself rather than from what the frame
// rules read: empty when nothing is.
std::string UnderWay(const Engine& engine) {
  const World& world = engine.world;
  if (world.FindShown("panelFade")) return "the fade";
  // A pet stopped by the level's end or its leaving stands where it is.
  if (const Player_Control* pet = Player_Control::Instance;
      pet && pet->isMoveLast && pet->isCanMove && world.time.timeScale > 0)
    return "the pet's slide";
  std::string clip;
  world.ForEachShown([&](Object& o) {
    if (!clip.empty()) return;
    for (auto& c : o.Components()) {
      auto* a = dynamic_cast<Animator*>(c.get());
      if (!a || !a->Enabled()) continue;
      if (!a->unscaledTime && world.time.timeScale <= 0) continue;  // frozen with the game
      for (const AnimClip& k : a->clips)
        if (k.name == a->State() && !k.loop && a->StateTime() < k.length &&
            StillToCome(k, a->StateTime()))
          clip = "the clip " + k.name + " of " + o.name;
    }
  });
  return clip;
}

struct WalkCounts {
  int64_t steps = 0, frames = 0, run = 0, drawn = 0, waits = 0, sleeps = 0, compared = 0;
  int64_t differences = 0, redrawDifferences = 0, underWay = 0;
};

class IdleWalk {
 public:
  IdleWalk(int64_t steps, uint64_t seed, std::string content, std::string dir)
      : target_(steps),
        seed_(seed),
        content_(std::move(content)),
        dir_(std::move(dir)),
        player_(seed),
        random_(seed ^ 0x3a1c) {}

  int Run() {
    std::string error;
    shown_ = OffscreenRenderer::Create(error);
    fresh_ = shown_ ? OffscreenRenderer::Create(error) : nullptr;
    if (!fresh_) {
      std::cerr << "error: " << error << '\n';
      return 2;
    }
    while (n_.steps < target_ && faults_.empty())
      if (!RunGame()) return 2;
    Report();
    return faults_.empty() ? 0 : 1;
  }

 private:
  bool RunGame() {
    std::string error;
    auto game =
        OpenPlayedGame(content_, dir_, seed_ + static_cast<uint64_t>(++runs_), random_, &error);
    if (!game) {
      std::cerr << "error: " << error << '\n';
      return false;
    }
    game->Start();
    OffscreenScreen screen(*shown_, *fresh_);
    WindowFrames frames(*game, screen);
    clock_ = 0, due_ = 0;
    SessionHooks hooks;
    hooks.frame = [&](const InputSnapshot& in) { Tick(*game, frames, screen, in); };
    std::ostream discard(nullptr);
    SessionRunner runner(game->engine(), hooks, discard);
    while (n_.steps < target_ && faults_.empty()) {
      const World& world = game->engine().world;
      const ManagerCanvas* front = ManagerCanvas::Instance;
      const bool onBoard = front && front->PlayOnTop();
      SoakBoard board = !onBoard                        ? SoakBoard::None
                        : world.FindShown("objCatGrid") ? SoakBoard::Cat
                                                        : SoakBoard::Slide;
      SoakMove move = player_.Next(world, board);
      lastMove_ = DescribeMove(move);
      PlayMove(runner, move);
      ++n_.steps;
      if (n_.steps % kProgressEvery == 0)
        std::cerr << "idle-walk: seed " << seed_ << ": " << n_.steps << " steps, " << n_.compared
                  << " pictures compared, " << faults_.size() << " faults\n";
      if (game->engine().QuitRequested() || random_.Below(kCloseOneIn) == 0) break;
    }
    return true;
  }

  // One 1/60 s of the session's virtual time: a frame when an input came or one is due, else
  // the window sleeps through it.
  void Tick(Game& game, WindowFrames& frames, OffscreenScreen& screen, const InputSnapshot& in) {
    clock_ += SessionRunner::kFrame;
    const bool events =
        in.pointerDown || in.pointerUp || !in.keysDown.empty() ||
        (in.pointerHeld && (in.pointer.x != pointer_.x || in.pointer.y != pointer_.y));
    pointer_ = in.pointer;
    if (!events && clock_ + kEpsilon < due_) return;
    screen.SetEvents(events);
    ++n_.frames;
    const double period = 1.0 / frames.Rate();
    FrameResult r = frames.Run(in, clock_);
    if (r.quit) return;
    n_.drawn += r.drawn;
    due_ = clock_ + r.secondsUntilNext;
    if (r.secondsUntilNext <= period + kEpsilon) return;
    ++n_.waits;
    const Engine& engine = game.engine();
    const bool sleeps = std::isinf(r.secondsUntilNext);
    n_.sleeps += sleeps;
    if (sleeps)
      if (std::string busy = UnderWay(engine); !busy.empty()) {
        ++n_.underWay;
        Fault("the loop sleeps until an input while " + busy + " is under way");
      }
    const double timed = engine.world.SecondsUntilDue();
    if (timed + kEpsilon < r.secondsUntilNext && timed > period) {
      ++n_.underWay;
      Fault("the loop waits " + std::to_string(r.secondsUntilNext) +
            " s past a timed call due in " + std::to_string(timed) + " s");
    }
    game.Draw(full_);
    ++n_.compared;
    PictureChange lists = ComparePictures(screen.Shown(), full_);
    if (!lists.sameLayout || lists.maxMove > 0 || lists.maxColour > 0) {
      ++n_.differences;
      Fault(std::string("the picture at rest is not the state's: its draw list differs from a "
                        "full redraw's ") +
            (lists.sameLayout ? "by " + std::to_string(lists.maxMove) + " px, " +
                                    std::to_string(lists.maxColour) + " in colour"
                              : "in layout"));
    } else if (PictureDifference d = Compare(shown_->Surface(), fresh_->Surface()); d.pixels) {
      // The same list drawn box by box gave other pixels than drawn whole: the drawer's fault.
      ++n_.redrawDifferences;
      if (n_.redrawDifferences == 1) {
        shown_->SavePng(dir_ + "/shown.png");
        fresh_->SavePng(dir_ + "/full.png");
        firstRedraw_ = "step " + std::to_string(n_.steps) + ": " + d.Describe();
      }
      Fault("the changed boxes drawn differ from a full redraw in " + d.Describe());
    }
  }

  void Fault(const std::string& what) {
    if (faults_.size() < 10)
      faults_.push_back("step " + std::to_string(n_.steps) + " (frame " +
                        std::to_string(n_.frames) + ", after " + lastMove_ + "): " + what);
  }

  void Report() const {
    std::cout << "idle-walk: seed " << seed_ << ": " << n_.steps << " steps, " << n_.frames
              << " frames run, " << n_.drawn << " drawn, " << runs_ << " runs\n";
    std::cout << "idle-walk: seed " << seed_ << ": " << n_.waits << " waits longer than a frame ("
              << n_.sleeps << " until an input), " << n_.compared << " pictures compared, "
              << n_.differences << " differences, " << n_.underWay
              << " waits over work under way\n";
    std::cout << "idle-walk: seed " << seed_ << ": " << n_.redrawDifferences
              << " pictures whose changed boxes drew other pixels than a full redraw"
              << (n_.redrawDifferences ? ", the first at " + firstRedraw_ : std::string()) << '\n';
    for (const std::string& f : faults_) std::cout << "idle-walk: FAULT at " << f << '\n';
    if (!faults_.empty())
      std::cout << "idle-walk: the pictures of the first difference, if any: " << dir_
                << "/shown.png, full.png (with --keep DIR)\n";
  }

  const int64_t target_;
  const uint64_t seed_;
  const std::string content_, dir_;
  SoakPlayer player_;
  Random random_;
  std::unique_ptr<OffscreenRenderer> shown_, fresh_;
  DrawList full_;
  int runs_ = 0;
  double clock_ = 0, due_ = 0;
  Vec2 pointer_{};
  std::string lastMove_, firstRedraw_;
  WalkCounts n_;
  std::vector<std::string> faults_;
};

}  // namespace
}  // namespace sp

int main(int argc, char** argv) {
  sp::PlayedRunOptions options;
  options.content = STARPAW_CONTENT_DIR;
  sp::PlayedRunCommandLine line{
      .about =
          "Walks the whole game with the window's frame rules on a virtual clock and checks "
          "that every wait shows the picture of the state, with nothing under way.",
      .countName = "--steps",
      .countHelp = "Moves to make",
      .traceHelp = "Unused",
  };
  if (int status = sp::ReadPlayedRun(argc, argv, line, options); status >= 0) return status;
  sp::RunFolder folder("starpaw-idle-walk", options.keep);
  if (!folder.Made()) return 2;
  return sp::IdleWalk(options.count, options.seed, options.content, folder.path()).Run();
}
