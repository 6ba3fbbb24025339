#pragma once
// Off-screen rendering for headless sessions and tests: SDL's software renderer on a
// 720 x 1280 surface. Needs no video device, and gives the same pixels on every run.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_draw.h"

namespace sp {

class OffscreenRenderer : public Renderer {
 public:
  // Returns null and sets `error` to one line on failure (no memory, font missing).
  static std::unique_ptr<OffscreenRenderer> Create(std::string& error, WarningSink warn = {});
  // The same on a surface of `width` x `height` output pixels showing the reference screen
  // scaled to fit, as a window of that size does.
  static std::unique_ptr<OffscreenRenderer> CreateSized(int width, int height, std::string& error,
                                                        WarningSink warn = {});
  ~OffscreenRenderer() override;

  void Draw(const DrawList& list) override;
  // Draws only what changed since `before`, the list drawn last (SdlDrawer::DrawChanges);
  // returns the boxes drawn.
  std::vector<ScreenBox> DrawChanges(const DrawList& before, const DrawList& after);
  // Sprites from baked pieces (the default) or all as triangles.
  void SetBaking(bool on) { drawer_->SetBaking(on); }
  bool SavePng(const std::string& path) override;

  // The pixel at output (x, y), origin top-left, as 0xAARRGGBB (reference pixels at the
  // default size).
  uint32_t PixelAt(int x, int y) const;
  const SDL_Surface& Surface() const { return *surface_; }
  const SdlDrawer& Drawer() const { return *drawer_; }

 private:
  OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer, WarningSink warn);

  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<SdlDrawer> drawer_;
  WarningSink warn_;
};

}  // namespace sp
