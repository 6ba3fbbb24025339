#include "platform/sdl/sdl_window.h"

#include <cstdio>

#include "platform/sdl/sdl_png.h"
#include "platform/sdl/sdl_window_size.h"

namespace sp {
namespace {

void SetLogicalSize(SDL_Renderer* renderer) {
  SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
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
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SetLogicalSize(renderer);

  std::unique_ptr<SdlWindow> self(new SdlWindow(window, renderer, warn));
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
  drawer_->Draw(list);
  SDL_RenderPresent(renderer_);
  last_ = list;
  needsRedraw_ = false;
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
