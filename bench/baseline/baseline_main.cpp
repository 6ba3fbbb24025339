// starpaw-baseline: the least a window like the game's costs. It opens the same window with
// the same renderer settings and paces the same way, and draws N plain shapes each frame, so
// that start-up time, idle CPU and memory of the game can be measured against it.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "platform/sdl/process_clock.h"
#include "platform/sdl/sdl_pacer.h"
#include "platform/sdl/sdl_window_size.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

// N translucent squares in a grid over the screen, two triangles each.
std::vector<SDL_Vertex> MakeShapes(int n) {
  std::vector<SDL_Vertex> v;
  // Six vertices a square, because the draw call gets no index list and shared corners are
  // repeated.
  v.reserve(static_cast<size_t>(n) * 6);
  const int perRow = 12;
  const float size = static_cast<float>(kWidth) / perRow;
  for (int i = 0; i < n; ++i) {
    // Squares are 720 / 12 = 60 units wide. After 21 rows (1260 of 1280 units) the grid starts
    // again at the top, so square 252 lands on square 0.
    float x = (i % perRow) * size, y = static_cast<float>((i / perRow) % 21) * size;
    // The casts keep the low eight bits, so the colours wrap: square 7 has red 7 * 37 = 259,
    // stored as 3.
    SDL_Color c{static_cast<Uint8>(i * 37), static_cast<Uint8>(i * 91), static_cast<Uint8>(i * 53),
                200};
    SDL_FPoint corner[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    for (int k : {0, 1, 2, 0, 2, 3}) v.push_back(SDL_Vertex{corner[k], c, {0, 0}});
  }
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  int shapes = 0;
  long frames = 0;
  bool markFirstFrame = false;
  CLI::App app{"Bare SDL2 window for comparing the game's start-up time, idle CPU and memory."};
  app.add_option("--shapes", shapes, "shapes drawn each frame")->check(CLI::Range(0, 1000000));
  app.add_option("--frames", frames, "quit after this many frames (0: run until closed)")
      ->check(CLI::Range(0, 1000000));
  app.add_flag("--first-frame-mark", markFirstFrame,
               "print \"first-frame SECONDS\" (since the process started) after the first present");
  // Returns from main on --help or a bad argument, before SDL is started.
  CLI11_PARSE(app, argc, argv);

  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
    return 1;
  }
  int w = 0, h = 0;
  sp::FitPortraitWindow(w, h);
  SDL_Window* window =
      SDL_CreateWindow("Starpaw baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
    return 1;
  }
  // SDL reads this hint while creating a renderer, so it must be set first. With vsync off, the
  // pacer alone sets the frame rate.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    std::fprintf(stderr, "cannot create a renderer for the window: %s\n", SDL_GetError());
    return 1;
  }
  // SDL scales these units to the real output size, so the shapes' coordinates hold for any window
  // size or pixel density.
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_FALSE);
  // Geometry without a texture takes the renderer's blend mode; without this the shapes' alpha of
  // 200 would have no effect.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const std::vector<SDL_Vertex> vertices = MakeShapes(shapes);
  sp::FramePacer pacer(60);
  bool running = true;
  for (long frame = 0; running && (frames == 0 || frame < frames); ++frame) {
    SDL_Event e;
    // Drains the whole queue each frame. A quit still lets the current frame be drawn, as the flag
    // is tested only at the loop's head.
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    SDL_SetRenderDrawColor(renderer, 40, 60, 90, 255);
    SDL_RenderClear(renderer);
    if (!vertices.empty())
      SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                         nullptr, 0);
    SDL_RenderPresent(renderer);
    if (frame == 0 && markFirstFrame) {
      // Taken after the present, so the time includes the first frame's drawing; the flush gets
      // the line to a piped reader at once.
      std::printf("first-frame %.6f\n", sp::SecondsSinceProcessStart());
      std::fflush(stdout);
    }
    pacer.Wait();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
