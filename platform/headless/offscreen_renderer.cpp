/*
 * Draws lists into a 32-bit surface in memory through SDL's software renderer and reads the result
 * back as single pixels or a PNG. Creation goes from surface to renderer to drawer, and a failing
 * step ends it with null. The drawer does the actual drawing, and each draw ends in a flush so the
 * surface can be read right away.
 */
#include "platform/headless/offscreen_renderer.h"

#include <cstring>

#include "platform/sdl/sdl_png.h"

namespace sp {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(std::string& error, WarningSink warn) {
  return CreateSized(kScreenWidth, kScreenHeight, error, std::move(warn));
}

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::CreateSized(int width, int height,
                                                                  std::string& error,
                                                                  WarningSink warn) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot create the off-screen renderer: ") + SDL_GetError();
    // No object owns the surface yet, so it is freed by hand.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  if (width != kScreenWidth || height != kScreenHeight)
    SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight);
  // From here the destructor frees the surface and renderer, also when the drawer fails below.
  // `warn` is copied because the next line moves it away.
  std::unique_ptr<OffscreenRenderer> self(new OffscreenRenderer(surface, renderer, warn));
  self->drawer_ = SdlDrawer::Create(renderer, error, std::move(warn));
  if (!self->drawer_) return nullptr;
  return self;
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer, WarningSink warn)
    : surface_(surface), renderer_(renderer), warn_(OrStderr(std::move(warn))) {}

OffscreenRenderer::~OffscreenRenderer() {
  drawer_.reset();  // its textures belong to the renderer
  // Goes before the surface, which it draws into.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Draw(const DrawList& list) {
  drawer_->Draw(list);
  // SDL may batch commands; the surface must hold the frame when Draw returns.
  SDL_RenderFlush(renderer_);
}

std::vector<ScreenBox> OffscreenRenderer::DrawChanges(const DrawList& before,
                                                      const DrawList& after) {
  std::vector<ScreenBox> boxes = drawer_->DrawChanges(before, after);
  SDL_RenderFlush(renderer_);
  return boxes;
}

bool OffscreenRenderer::SavePng(const std::string& path) {
  std::string error;
  if (SaveRendererPng(renderer_, path, error)) return true;
  warn_(error);
  return false;
}

uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  uint32_t p;
  // Rows are `pitch` bytes apart, which may be more than four per pixel: (3, 2) starts at 2 *
  // pitch + 12.
  std::memcpy(&p, static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4, 4);
  return p;
}

}  // namespace sp
