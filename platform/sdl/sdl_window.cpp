#include "platform/sdl/sdl_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_png.h"
#include "platform/sdl/sdl_window_size.h"

namespace sp {
namespace {

void SetLogicalSize(SDL_Renderer* renderer) {
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
}

// GL_RENDERER of an OpenGL renderer; empty for any other renderer.
std::string GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  return name ? name : "";
}

bool IsWayland() {
  const char* video = SDL_GetCurrentVideoDriver();
  return video && std::strcmp(video, "wayland") == 0;
}

bool RenderDriverChosen() {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return chosen && *chosen;
}

// Whether any device node a GPU driver draws through exists: Mesa's hardware drivers open
// /dev/dri, NVIDIA's own /dev/nvidia*, some embedded ones /dev/mali0 or /dev/galcore. With none,
// OpenGL can only draw on the CPU.
bool AnyGpuDevice() {
  for (const char* node :
       {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0", "/dev/mali0", "/dev/galcore"})
    if (access(node, F_OK) == 0) return true;
  return false;
}

// The probe's child: opens SDL's video and the default accelerated renderer on a hidden window,
// writes "gl <GL_RENDERER>\n" and ends with _exit, running none of the exit handlers and
// destructors it shares with the game. Writes nothing when SDL's video does not start.
[[noreturn]] void RunProbeChild(int fd) {
  std::string line;
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    SDL_Window* window = SDL_CreateWindow("Starpaw", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 16, 16, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    line = "gl " + (renderer ? GlRendererOf(renderer) : std::string()) + "\n";
  }
  for (size_t at = 0; at < line.size();) {
    ssize_t n = write(fd, line.data() + at, line.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    at += static_cast<size_t>(n);
  }
  _exit(0);
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  // Under X11 the window surface is the window's own memory; without this hint SDL would show
  // it through an OpenGL texture again. Under Wayland SDL2 has no window surface of its own:
  // that texture, shown by SDL's accelerated renderer, is the only way to one.
  if (!IsWayland()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool OpenGlDrawsOnTheCpu(const std::string& glRenderer) {
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
    if (glRenderer.find(cpu) != std::string::npos) return true;
  return false;
}

std::unique_ptr<OpenGlProbe> OpenGlProbe::Start() {
  if (RenderDriverChosen()) return nullptr;
  if (AnyGpuDevice()) return StartChild();
  std::unique_ptr<OpenGlProbe> probe(new OpenGlProbe);
  probe->answered_ = true;
  probe->cpu_ = true;
  probe->basis_ = "no GPU device";
  return probe;
}

std::unique_ptr<OpenGlProbe> OpenGlProbe::StartChild() {
  if (RenderDriverChosen()) return nullptr;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    RunProbeChild(fds[1]);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return nullptr;
  }
  std::unique_ptr<OpenGlProbe> probe(new OpenGlProbe);
  probe->pid_ = pid;
  probe->fd_ = fds[0];
  return probe;
}

OpenGlProbe::~OpenGlProbe() {
  if (fd_ >= 0) close(fd_);
  if (pid_ > 0) kill(pid_, SIGKILL);
  Reap();
}

void OpenGlProbe::Reap() {
  while (pid_ > 0 && waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = 0;
}

std::optional<bool> OpenGlProbe::DrawsOnTheCpu(int timeoutMs) {
  if (answered_) return cpu_;
  answered_ = true;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string got;
  while (got.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd p{fd_, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;  // the time is up
    char buf[256];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the child ended
    got.append(buf, static_cast<size_t>(n));
  }
  close(fd_);
  fd_ = -1;
  size_t end = got.find('\n');
  if (got.rfind("gl ", 0) == 0 && end != std::string::npos) {
    std::string gl = got.substr(3, end - 3);
    cpu_ = OpenGlDrawsOnTheCpu(gl);
    basis_ = "GL_RENDERER " + gl;
  } else if (pid_ > 0) {
    kill(pid_, SIGKILL);
  }
  Reap();  // an answering child writes its line last and ends at once
  return cpu_;
}

std::unique_ptr<SdlWindow> SdlWindow::Create(std::string& error, WarningSink warn,
                                             OpenGlProbe* probe) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // Gamepads are optional: without the subsystem the game plays on without them.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0 && warn)
    warn(std::string("no gamepads: ") + SDL_GetError());
  int w = 0, h = 0;
  FitPortraitWindow(w, h);
  SDL_Window* window = SDL_CreateWindow("Starpaw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);

  // The frame pacer sleeps to set the rate; some drivers spin while they wait for vsync.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // SDL_RENDER_DRIVER picks the renderer outright. Otherwise an accelerated one, unless its
  // OpenGL draws on the CPU: then SDL's software renderer on the window surface, which draws
  // and presents only what changed.
  bool decided = RenderDriverChosen();
  bool software = false;
  if (!decided && probe) {
    if (std::optional<bool> cpu = probe->DrawsOnTheCpu()) {
      decided = true;
      software = *cpu;
    } else {
      // Asking OpenGL here gives the same choice as the child would have, at the cost of the
      // driver's memory; assuming a GPU could leave a CPU-only OpenGL redrawing whole frames.
      OrStderr(warn)("the OpenGL probe gave no answer; asking OpenGL in this process");
    }
  }
  SDL_Renderer* renderer = nullptr;
  if (!software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && !decided && OpenGlDrawsOnTheCpu(GlRendererOf(renderer))) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) renderer = CreateSoftwareRenderer(window);
  if (!renderer) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetLogicalSize(renderer);

  std::unique_ptr<SdlWindow> self(new SdlWindow(window, renderer, warn));
  SDL_RendererInfo info;
  self->onSurface_ =
      SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
  self->drawer_ = SdlDrawer::Create(renderer, error, std::move(warn));
  if (!self->drawer_) return nullptr;
  return self;
}

std::unique_ptr<SdlWindow> SdlWindow::CreateOrReport(OpenGlProbe* probe) {
  std::string error;
  auto window = Create(error, {}, probe);
  if (!window) std::fprintf(stderr, "error: %s\n", error.c_str());
  return window;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, WarningSink warn)
    : window_(window), renderer_(renderer), warn_(OrStderr(std::move(warn))) {}

SdlWindow::~SdlWindow() {
  drawer_.reset();  // its textures belong to the renderer
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Draw(const DrawList& list) {
  // On the window surface the last picture stays: only the changed boxes are drawn again and
  // presented. A back buffer is undefined after a present, so OpenGL draws the whole frame.
  if (!onSurface_ || needsRedraw_) {
    drawer_->Draw(list);
    SDL_RenderPresent(renderer_);
  } else if (std::vector<ScreenBox> boxes = drawer_->DrawChanges(last_, list);
             boxes.size() == 1 && boxes[0] == ScreenBox{0, 0, kScreenWidth, kScreenHeight}) {
    SDL_RenderPresent(renderer_);
  } else if (!boxes.empty()) {
    SDL_RenderFlush(renderer_);
    PresentBoxes(boxes);
  }
  last_ = list;
  needsRedraw_ = false;
}

std::string SdlWindow::RendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlWindow::PresentBoxes(const std::vector<ScreenBox>& boxes) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int w = surface->w, h = surface->h;
  rects_.clear();
  for (const ScreenBox& b : boxes) {
    // Window pixels, two wider on each side for rounding and the scaling's filtering.
    int x0, y0, x1, y1;
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(b.x), static_cast<float>(b.y), &x0,
                              &y0);
    SDL_RenderLogicalToWindow(renderer_, static_cast<float>(b.x + b.w),
                              static_cast<float>(b.y + b.h), &x1, &y1);
    int left = std::max(0, x0 - 2), top = std::max(0, y0 - 2);
    int right = std::min(w, x1 + 2), bottom = std::min(h, y1 + 2);
    if (right > left && bottom > top) rects_.push_back({left, top, right - left, bottom - top});
  }
  if (!rects_.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

bool SdlWindow::SavePng(const std::string& path) {
  drawer_->Draw(last_);
  // Read at the output's own resolution rather than scaled back to the reference screen.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  std::string error;
  bool ok = SaveRendererPng(renderer_, path, error);
  SetLogicalSize(renderer_);
  if (!ok) warn_(error);
  return ok;
}

bool SdlWindow::PumpEvents(InputSnapshot& out) {
  input_.BeginFrame(out);
  bool open = true;
  SDL_Event e;
  hadEvents_ = false;
  while (SDL_PollEvent(&e)) {
    hadEvents_ = true;
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          needsRedraw_ = true;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          open = false;
          break;
        default:
          break;
      }
    }
    input_.Apply(e, out);
  }
  return open;
}

}  // namespace sp
