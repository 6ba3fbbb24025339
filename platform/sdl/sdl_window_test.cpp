#include "platform/sdl/sdl_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/own_display_for_tests.h"
#include "platform/sdl/window_frames.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Opens the real window: on the DISPLAY given, or on an Xvfb of its own when there is none.
struct WindowTest : ::testing::Test {
  // SDL's video stays open for the whole process: the X libraries SDL loads then stay loaded,
  // so that the leak checker still knows (and scripts/lsan.supp names) what they keep at exit.
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) display = std::make_unique<OwnDisplay>(displayError);
    // Forked while this process has no thread and no SDL yet, as the game's main does; the
    // second child finds no video driver and so gives no answer.
    if (displayError.empty()) {
      probe = OpenGlProbe::StartChild();
      const char* video = std::getenv("SDL_VIDEODRIVER");
      std::string kept = video ? video : "";
      setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
      silentProbe = OpenGlProbe::StartChild();
      if (video)
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
      else
        unsetenv("SDL_VIDEODRIVER");
    }
    if (displayError.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      displayError = SDL_GetError();
  }
  void SetUp() override {
    ASSERT_EQ(displayError, "");
    std::string error;
    window = SdlWindow::Create(error);
    ASSERT_TRUE(window) << error;
  }
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window->NativeWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x, e.button.y = y;
    return e;
  }
  std::unique_ptr<SdlWindow> window;
  static inline std::unique_ptr<OwnDisplay> display;  // kept to the process's end, as SDL is
  static inline std::unique_ptr<OpenGlProbe> probe, silentProbe;
  static inline std::string displayError;
};

TEST_F(WindowTest, OpensPortraitAndSavesAtOutputSize) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window->NativeWindow(), &w, &h);
  EXPECT_EQ(std::string(SDL_GetWindowTitle(window->NativeWindow())), "Starpaw");
  EXPECT_GT(h, w);

  DrawList list;
  list.clearR = 200;
  list.AddText(DrawText{"Starpaw", 360, 640, 64, 255, 255, 255, 255});
  window->Draw(list);
  fs::path file = fs::path(::testing::TempDir()) / "window_shot.png";
  ASSERT_TRUE(window->SavePng(file.string()));
  EXPECT_GT(fs::file_size(file), 100u);
}

TEST_F(WindowTest, SideBarsOfAWideWindowTakeTheBarColour) {
  SDL_SetWindowSize(window->NativeWindow(), 1000, 700);
  InputSnapshot snap;
  window->PumpEvents(snap);
  SDL_Renderer* r = window->NativeRenderer();
  DrawList list;
  list.clearR = 200, list.clearG = 210, list.clearB = 220;
  list.barR = 60, list.barG = 70, list.barB = 80;  // the clear colour under a dim
  window->Draw(list);
  fs::path file = fs::path(::testing::TempDir()) / "window_bars.png";
  ASSERT_TRUE(window->SavePng(file.string()));  // leaves the frame in the back buffer
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  ASSERT_GT(w, h * 720 / 1280 + 4) << "the window must be wider than the screen it shows";
  SDL_RenderSetLogicalSize(r, 0, 0);
  auto pixel = [&](int x, int y) {
    uint8_t rgba[4] = {};
    SDL_Rect at{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0) << SDL_GetError();
    return std::array<int, 3>{rgba[0], rgba[1], rgba[2]};
  };
  EXPECT_EQ(pixel(1, h / 2), (std::array<int, 3>{60, 70, 80}));
  EXPECT_EQ(pixel(w - 2, h / 2), (std::array<int, 3>{60, 70, 80}));
  EXPECT_EQ(pixel(w / 2, h / 2), (std::array<int, 3>{200, 210, 220}));
  SDL_RenderSetLogicalSize(r, 720, 1280);
}

TEST_F(WindowTest, MouseIsConvertedToReferencePixels) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window->NativeWindow(), &w, &h);
  InputSnapshot snap;
  window->PumpEvents(snap);
  Push(Button(SDL_MOUSEBUTTONDOWN, w / 2, h / 4));
  ASSERT_TRUE(window->PumpEvents(snap));
  EXPECT_TRUE(snap.pointerDown);
  // One window pixel spans up to 1280 / h reference pixels.
  float slack = 1280.0f / static_cast<float>(h) + 1;
  EXPECT_NEAR(snap.pointer.x, 360, slack);
  EXPECT_NEAR(snap.pointer.y, 960, slack);
}

TEST_F(WindowTest, ExposeAsksForARedrawAndQuitEndsTheLoop) {
  InputSnapshot snap;
  window->PumpEvents(snap);
  window->Draw(DrawList{});
  EXPECT_FALSE(window->NeedsRedraw());

  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  expose.window.windowID = SDL_GetWindowID(window->NativeWindow());
  Push(expose);
  EXPECT_TRUE(window->PumpEvents(snap));
  EXPECT_TRUE(window->NeedsRedraw());
  window->Redraw(DrawList{});
  EXPECT_FALSE(window->NeedsRedraw());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(window->PumpEvents(snap));
}

// A game whose world shows nothing: what WindowFrames decides comes from the window's events
// and the clock it is given alone.
struct EmptyGame : Application {
  Engine world;
  std::vector<float> steps;  // the game time of each frame
  mutable int draws = 0;
  Engine& engine() override { return world; }
  void Frame(float dt, const InputSnapshot&) override { steps.push_back(dt); }
  void Draw(DrawList&) const override { ++draws; }
};

TEST_F(WindowTest, FramesDrawOnlyWhatChangedAndKeepGameTime) {
  // What the new window's own events (shown, exposed, focus) would add is taken first.
  InputSnapshot snap;
  for (int k = 0; k < 20; ++k, SDL_Delay(5)) window->PumpEvents(snap);
  EmptyGame game;
  WindowFrames frames(game, *window);
  auto run = [&](double now) {
    InputSnapshot in;
    window->PumpEvents(in);
    return frames.Run(in, now);
  };
  const double period = 1.0 / 60;

  FrameResult r = run(100);
  EXPECT_TRUE(r.drawn && r.first);
  EXPECT_FLOAT_EQ(game.steps.back(), static_cast<float>(period));
  // Nothing changed and nothing waits: the picture is not even built, and only an input brings
  // the next frame.
  r = run(100.1);
  EXPECT_FALSE(r.drawn);
  EXPECT_EQ(game.draws, 1);
  EXPECT_TRUE(std::isinf(r.secondsUntilNext));
  // Game time follows the clock over the chosen sleep, however long.
  r = run(130.1);
  EXPECT_NEAR(game.steps.back(), 30, 1e-3);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(window->NativeWindow());
  key.key.keysym.sym = SDLK_LEFT;
  Push(key);
  r = run(130.2);
  EXPECT_FALSE(r.drawn);
  EXPECT_DOUBLE_EQ(r.secondsUntilNext, period);
  // A stall after a frame planned at the full rate is not one huge step.
  r = run(135);
  EXPECT_NEAR(game.steps.back(), period + 0.1, 1e-4);

  // A window exposed draws its picture again, though it is the same.
  SDL_Event expose{};
  expose.type = SDL_WINDOWEVENT;
  expose.window.event = SDL_WINDOWEVENT_EXPOSED;
  expose.window.windowID = SDL_GetWindowID(window->NativeWindow());
  Push(expose);
  r = run(135.1);
  EXPECT_TRUE(r.drawn);
  EXPECT_FALSE(r.first);
  EXPECT_EQ(frames.FramesDrawn(), 2);

  game.world.Quit();
  r = run(135.2);
  EXPECT_TRUE(r.quit);
  EXPECT_FALSE(r.drawn);
}

// The child's answer gives the window the renderer that asking OpenGL in this process gives;
// without an answer the window asks OpenGL itself, with one line saying so.
TEST_F(WindowTest, ProbeInAChildChoosesTheSameRenderer) {
  if (const char* chosen = std::getenv("SDL_RENDER_DRIVER"); chosen && *chosen)
    GTEST_SKIP() << "SDL_RENDER_DRIVER is set: no probe runs";
  ASSERT_TRUE(probe && silentProbe) << "a probe did not start";
  std::optional<bool> cpu = probe->DrawsOnTheCpu();
  ASSERT_TRUE(cpu.has_value()) << "the probe gave no answer";
  EXPECT_EQ(probe->Basis().rfind("GL_RENDERER ", 0), 0u) << probe->Basis();
  EXPECT_EQ(probe->DrawsOnTheCpu(), cpu) << "a second call gives the first answer";
  EXPECT_EQ(silentProbe->DrawsOnTheCpu(), std::nullopt);
  EXPECT_EQ(silentProbe->Basis(), "");

  for (OpenGlProbe* p : {probe.get(), silentProbe.get()}) {
    std::vector<std::string> lines;
    std::string error;
    auto probed = SdlWindow::Create(
        error, [&](std::string_view line) { lines.emplace_back(line); }, p);
    ASSERT_TRUE(probed) << error;
    EXPECT_EQ(probed->RendererName(), window->RendererName()) << p->Basis();
    EXPECT_EQ(probed->OnSurface(), window->OnSurface());
    std::vector<std::string> expected;
    if (p == silentProbe.get())
      expected.push_back("the OpenGL probe gave no answer; asking OpenGL in this process");
    EXPECT_EQ(lines, expected);
  }
}

TEST(OpenGlProbeTest, DrawsOnTheCpuNamesMesasSoftwareDrivers) {
  struct Case {
    const char* glRenderer;
    bool cpu;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenGlDrawsOnTheCpu(c.glRenderer), c.cpu) << c.glRenderer;
}

TEST(OpenGlProbeTest, NoProbeWhenTheRenderDriverIsChosen) {
  const char* before = std::getenv("SDL_RENDER_DRIVER");
  std::string kept = before ? before : "";
  setenv("SDL_RENDER_DRIVER", "software", 1);
  EXPECT_EQ(OpenGlProbe::Start(), nullptr);
  EXPECT_EQ(OpenGlProbe::StartChild(), nullptr);
  if (before)
    setenv("SDL_RENDER_DRIVER", kept.c_str(), 1);
  else
    unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
}  // namespace sp
