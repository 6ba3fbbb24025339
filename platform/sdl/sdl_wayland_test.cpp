// The window under Wayland: a Weston of its own (its X11 backend on an Xvfb of its own, as
// Weston's headless backend offers no seat and SDL 2.26 cannot start without one).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdl/own_display_for_tests.h"
#include "platform/sdl/sdl_window.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Whether PROGRAM is a file on PATH that can be run.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(at, end - at)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// A Weston compositor on the X display in DISPLAY, drawing with pixman, its socket in a runtime
// folder of its own; on success this process's WAYLAND_DISPLAY and XDG_RUNTIME_DIR point at it.
class OwnWeston {
 public:
  explicit OwnWeston(std::string& error) {
    std::string dir = (fs::path(::testing::TempDir()) / "weston-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
      error = "cannot make a runtime folder for weston";
      return;
    }
    runtime_ = dir;
    chmod(dir.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    const char* argv[] = {"weston",       "--backend=x11-backend.so",
                          "--use-pixman", "--socket=wayland-starpaw",
                          "--width=720",  "--height=1280",
                          "--no-config",  nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int failed =
        posix_spawnp(&pid_, "weston", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
      pid_ = 0;
      error = "weston could not start";
      return;
    }
    // The socket appears once the compositor listens.
    fs::path socket = fs::path(dir) / "wayland-starpaw";
    for (int k = 0; k < 200 && !fs::exists(socket); ++k)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!fs::exists(socket)) {
      error = "weston did not open its socket within 10 s";
      return;
    }
    setenv("WAYLAND_DISPLAY", "wayland-starpaw", 1);
  }
  ~OwnWeston() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    if (!runtime_.empty()) fs::remove_all(runtime_, ignored);
  }
  OwnWeston(const OwnWeston&) = delete;
  OwnWeston& operator=(const OwnWeston&) = delete;

 private:
  pid_t pid_ = 0;
  std::string runtime_;
};

struct WaylandWindowTest : ::testing::Test {
  // The compositor and SDL's video stay up to the process's end (see WindowTest).
  static void SetUpTestSuite() {
    if (!OnPath("weston")) {
      skipped = "weston is not installed (scripts/install-deps test): no window under Wayland";
      return;
    }
    display = std::make_unique<OwnDisplay>(error);
    if (error.empty()) weston = std::make_unique<OwnWeston>(error);
    if (!error.empty()) return;
    setenv("SDL_VIDEODRIVER", "wayland", 1);
    unsetenv("SDL_RENDER_DRIVER");
    probe = OpenGlProbe::StartChild();  // before SDL, as the game's main does
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) error = SDL_GetError();
  }
  void SetUp() override {
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    ASSERT_EQ(error, "");
  }
  static inline std::unique_ptr<OwnDisplay> display;
  static inline std::unique_ptr<OwnWeston> weston;
  static inline std::unique_ptr<OpenGlProbe> probe;
  static inline std::string error, skipped;
};

// SDL runs on Wayland; the child's answer and asking OpenGL here choose the same renderer (the
// software one on SDL's stand-in surface when OpenGL draws on the CPU), and it draws: a whole
// frame, then one box changed.
TEST_F(WaylandWindowTest, ChoosesTheRendererByItsOpenGlAndDraws) {
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "wayland");
  ASSERT_TRUE(probe) << "the probe did not start";
  std::optional<bool> cpu = probe->DrawsOnTheCpu();
  ASSERT_TRUE(cpu.has_value()) << "the probe gave no answer under Wayland";

  std::string error;
  auto asked = SdlWindow::Create(error);
  ASSERT_TRUE(asked) << error;
  auto window = SdlWindow::Create(error, {}, probe.get());
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->RendererName(), asked->RendererName()) << probe->Basis();
  EXPECT_EQ(window->OnSurface(), *cpu) << probe->Basis();

  DrawList list;
  list.clearR = 200, list.clearG = 210, list.clearB = 220;
  window->Draw(list);
  list.AddText(DrawText{"Starpaw", 360, 640, 64, 20, 30, 40, 255});
  window->Draw(list);  // on the surface: only the text's box
  fs::path file = fs::path(::testing::TempDir()) / "wayland_shot.png";
  ASSERT_TRUE(window->SavePng(file.string()));
  SDL_Renderer* r = window->NativeRenderer();
  SDL_RenderSetLogicalSize(r, 0, 0);
  uint8_t rgba[4] = {};
  SDL_Rect corner{2, 2, 1, 1};
  ASSERT_EQ(SDL_RenderReadPixels(r, &corner, SDL_PIXELFORMAT_RGBA32, rgba, 4), 0) << SDL_GetError();
  EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}), (std::array<int, 3>{200, 210, 220}));
  SDL_RenderSetLogicalSize(r, 720, 1280);
  // Kept open to the process's end, so that the OpenGL libraries SDL loaded for them stay
  // loaded and the leak checker still knows what they keep at exit.
  static auto* kept = new std::vector<std::unique_ptr<SdlWindow>>;
  kept->push_back(std::move(asked));
  kept->push_back(std::move(window));
}

}  // namespace
}  // namespace sp
