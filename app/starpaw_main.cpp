// starpaw: the game. Command-line parsing only; the game lives in scenes/ and the backends in
// platform/.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <ctime>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/content_dir.h"
#include "audio/sound_log.h"
#include "platform/headless/offscreen_renderer.h"
#include "platform/headless/run_session.h"
#include "platform/headless/start_time.h"
#include "platform/sdl/process_clock.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_loop.h"
#include "platform/store/store.h"
#include "platform/store/store_lock.h"
#include "scenes/game_session.h"
#include "scenes/open_game.h"

#ifndef STARPAW_CONTENT_DIR
// Fallback for a build that defines no content folder. The path is relative, so it resolves
// against the working directory; FindContentDir returns it only when the installed tree has no
// settings.json.
#define STARPAW_CONTENT_DIR "content"
#endif

// Checks the options and settles the start time, locks the store, loads the game on a second
// thread while this one opens the window, then hands over to a scripted session or the window
// loop. The exit status is 2 for a bad command line, a game that will not load or a window that
// will not open, 1 when the store lock is refused, and 0 after --help or --version; otherwise it
// is what the session or loop returns.
int main(int argc, char** argv) {
  sp::SecondsSinceProcessStart();  // fixes the clock's origin as early as possible
  CLI::App cli{"Starpaw: slide the pet, collect every star."};
  cli.set_version_flag("--version", "starpaw " STARPAW_VERSION);
  bool headless = false, reset = false, unlockAll = false, markFirstFrame = false;
  bool prefersReducedMotion = false;
  std::string script, store = sp::DefaultStorePath(), shots;
  std::string content = sp::FindContentDir(STARPAW_CONTENT_DIR);
  uint64_t seed = 1;
  int maxFrames = 0;
  cli.add_flag("--headless", headless, "Run without a window (needs --script)");
  cli.add_option("--script", script, "Scripted session to run headless")->check(CLI::ExistingFile);
  cli.add_option("--store", store, "Progress database file")->capture_default_str();
  // The check sees the raw text before it is converted, so -1 is refused with a message instead of
  // becoming 18446744073709551615.
  cli.add_option("--seed", seed, "Seed of the game's random numbers")
      ->capture_default_str()
      ->check(sp::NotNegative());
  cli.add_option("--content", content, "Folder of the game's content")->capture_default_str();
  cli.add_option("--shots", shots, "Folder for the screenshots of a scripted session");
  cli.add_flag("--reset", reset, "Erase all progress at start (this run)");
  cli.add_flag("--unlock-all", unlockAll, "Unlock every level at start (this run)");
  cli.add_flag("--prefers-reduced-motion", prefersReducedMotion,
               "Start as a system that asks for reduced motion does (until the player sets the "
               "switch)");
  cli.add_option("--frames", maxFrames, "Quit the window after this many frames");
  int level = 0;
  std::string pack;
  // The range starts at 1, which leaves the initial 0 to mean that no level was asked for.
  cli.add_option("--level", level, "Start this level of the pack at once")
      ->check(CLI::Range(1, 100000));
  cli.add_option("--pack", pack, "Slide level pack to play (JSON)")->check(CLI::ExistingFile);
  // ---- Design scenes: the slide solver on one level instead of the game.
  std::string design, dLevel;
  // The parser refuses --design without a pack and a level, so the design branch further down can
  // use both unchecked.
  cli.add_option("--design", design,
                 "Open a design scene instead of the game (slide: --pack's --level)")
      ->check(CLI::IsMember({"slide"}))
      ->needs("--pack")
      ->needs("--level");
  cli.add_option("--dlevel", dLevel, "With --design slide: btn_Creat_Hint saves DLevel (JSON) here")
      ->needs("--design");
  // ---- end of design scenes
  std::string ads = "fill", reward = "finished";
  cli.add_option("--ads", ads, "Adverts load (fill) or fail to (nofill)")
      ->check(CLI::IsMember({"fill", "nofill"}))
      ->capture_default_str();
  cli.add_option("--reward", reward, "How a rewarded video ends: finished, skipped or failed")
      ->check(CLI::IsMember({"finished", "skipped", "failed"}))
      ->capture_default_str();
  cli.add_flag("--mark-first-frame", markFirstFrame, "Print the time of the first frame shown");
  std::string markScreen;
  bool frameStats = false;
  cli.add_option("--mark-screen", markScreen,
                 "Print the time of the first frame drawn with this object shown (e.g. objStart)");
  cli.add_flag("--frame-stats", frameStats, "Print how many frames ran and were drawn, at the end");
  std::string windowShot;
  cli.add_option("--window-shot", windowShot,
                 "Save the window's picture when it closes (with --frames)");
  std::string startTime, zone;
  cli.add_option("--start-time", startTime,
                 "Headless: the virtual clock's start, local (2026-01-01T23:59:00) or an instant "
                 "(...Z, ...+09:00); default 2026-01-01T00:00:00Z")
      ->needs("--headless");
  cli.add_option("--zone", zone, "Headless: the local time zone (Europe/Paris, or a POSIX TZ rule)")
      ->needs("--headless");
  // An optional holding 0 still counts as true, so --help and --version leave here too, with
  // status 0.
  if (auto status = sp::ParseCommandLine(cli, argc, argv, std::cerr)) return *status;
  if (headless && script.empty()) {
    std::cerr << "error: --headless needs --script FILE\n";
    return sp::kBadCommandLine;
  }
  // Headless runs live on a virtual clock, so they start at a fixed instant and replay exactly.
  constexpr long long kVirtualEpoch = 1767225600;  // 2026-01-01 00:00:00 UTC
  long long startEpoch = headless ? kVirtualEpoch : static_cast<long long>(std::time(nullptr));
  std::string clockError;
  // The zone is set before the start time is read, because a start without an offset is local
  // time. With Europe/Paris, 2026-01-01T00:00:00 is one hour before the epoch above: 1767222000,
  // not 1767225600.
  if (!zone.empty() && !sp::SetLocalZone(zone, &clockError)) {
    std::cerr << "error: --zone " << clockError << '\n';
    return sp::kBadCommandLine;
  }
  if (!startTime.empty()) {
    std::optional<std::time_t> start = sp::ParseStartTime(startTime, &clockError);
    if (!start) {
      std::cerr << "error: --start-time " << clockError << '\n';
      return sp::kBadCommandLine;
    }
    startEpoch = *start;
  }
  // Forked before any thread starts; it answers while the content loads and the window opens.
  std::unique_ptr<sp::OpenGlProbe> glProbe;
  if (!headless) glProbe = sp::OpenGlProbe::Start();
  std::string refusal;
  auto storeLock = sp::StoreLock::Take(store, refusal);  // held until the game is gone
  if (!storeLock) {
    std::cerr << "error: " << refusal << '\n';
    return 1;
  }

  sp::GameOptions options;
  options.contentDir = content;
  options.seed = seed;
  options.reset = reset;
  options.unlockAll = unlockAll;
  options.startLevel = level;
  options.prefersReducedMotion = prefersReducedMotion;
  options.startEpoch = startEpoch;
  options.packPath = pack;
  if (design == "slide") {  // ---- design scenes
    options.firstScene = "DesignSlide";
    options.designLevel = level;
    // With --level 7, designLevel is 7 and startLevel goes back to 0, so the ordinary request to
    // start at a level is not made as well.
    options.startLevel = 0;
    options.dLevelPath = dLevel;
  }
  const char* devAids = std::getenv("STARPAW_DEV_AIDS");
  // The null test comes first because making a string_view from a null pointer is undefined. Only
  // the exact text 1 turns the aids on.
  options.devAids = devAids && std::string_view(devAids) == "1";

  // Handed to the game by pointer while still empty; its app and renderer are filled in below,
  // once each exists. Declared before the game, it is destroyed after it.
  sp::DrawnCapture capture;
  sp::GameBackends backends = sp::GameBackends::ForPlayer(store);
  backends.audio = headless ? sp::GameBackends::Audio::Loopback : sp::GameBackends::Audio::Device;
  // The dereferences here and on the next line rely on the IsMember checks, which let through only
  // the listed words.
  backends.sdk.adsFill = *sp::ParseAdsFill(ads);
  backends.sdk.reward = *sp::ParseRewardOutcome(reward);
  backends.sdk.launchLinks = !headless;
  backends.sdk.recordCalls = headless;
  backends.capture = &capture;
  backends.logToStderr = !headless;  // a session prints the log lines itself

  std::string error;
  sp::SoundLog sounds;  // outlives the game, whose teardown may still play sounds
  // The window starts (SDL video, OpenGL, fonts) while the content loads and the sounds are
  // made, so the first frame comes sooner. Making the game touches no SDL.
  auto loading =
      std::async(std::launch::async, [&] { return sp::OpenGame(options, backends, &error); });
  // Declared before the game: locals are destroyed in reverse order, so the game goes while its
  // window still exists.
  std::unique_ptr<sp::SdlWindow> window;
  std::string windowError;
  // A failure is only kept in windowError for now. The loading thread is still using options,
  // backends and error by reference, so the report waits until the load has finished.
  if (!headless) window = sp::SdlWindow::Create(windowError, {}, glProbe.get());
  // Waits for the loading thread and rethrows any exception from it. Only after this may error be
  // read here, since that thread writes it.
  auto game = loading.get();
  if (!game) {
    std::cerr << "error: " << error << '\n';
    return 2;
  }
  capture.app = game.get();

  if (headless) {
    std::string renderError;
    auto offscreen = sp::OffscreenRenderer::Create(renderError);
    // Without a renderer the session still runs; capture and hooks then hold null.
    if (!offscreen) std::cerr << "warning: screenshots are off: " << renderError << '\n';
    capture.renderer = offscreen.get();
    sp::SessionHooks hooks = sp::GameSessionHooks(*game, sounds);
    hooks.renderer = offscreen.get();
    hooks.shotsDir = shots;
    return sp::RunSessionFile(
        *game, script, std::move(hooks), [&] { game->Start(); }, std::cout, std::cerr);
  }

  game->Start();
  if (!window) {
    std::cerr << "error: " << windowError << '\n';
    return 2;
  }
  capture.renderer = window.get();
  sp::WindowLoopOptions loop;
  loop.maxFrames = maxFrames;
  loop.markFirstFrame = markFirstFrame;
  loop.markScreen = markScreen;
  loop.frameStats = frameStats;
  loop.shotPath = windowShot;
  return sp::RunWindowLoop(*game, *window, loop);
}
