#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_png.h"
#include "platform/sdl/sdl_window_size.h"

namespace sp {
namespace {

void SetLogicalSize(SDL_Renderer* renderer) {
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
}

// Whether an OpenGL renderer draws on the CPU (Mesa's llvmpipe, softpipe, swrast): then SDL's
// own software renderer on the window surface is cheaper, and it can present part of a frame.
bool RendersOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
    if (std::strstr(name, cpu)) return true;
  return false;
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* window) {
  // Without this SDL shows the window surface through an OpenGL texture again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(std::string& error, WarningSink warn) {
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
  // OpenGL draws on the CPU; under Wayland SDL2 has no window surface of its own, so OpenGL stays.
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const char* video = SDL_GetCurrentVideoDriver();
  bool wayland = video && std::strcmp(video, "wayland") == 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer && !(chosen && *chosen) && !wayland && RendersOnTheCpu(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = CreateSoftwareRenderer(window);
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

std::unique_ptr<SdlWindow> SdlWindow::CreateOrReport() {
  std::string error;
  auto window = Create(error);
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
