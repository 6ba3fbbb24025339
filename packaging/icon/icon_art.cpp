/*
 * Builds a small world holding the icon's picture, draws it at four times the wanted size and
 * averages it down to straight-alpha pixels. RenderIcon creates the renderer first, then Compose
 * fills the world, DrawLayer captures it tile by tile into a Layer, and Downsample turns that into
 * the IconImage. Colour stays premultiplied by coverage until the averaging is done, so clear
 * pixels add no colour to the edges. SaveIconPng is a separate step that writes a finished image.
 */
#include "packaging/icon/icon_art.h"

#include <stb/stb_image_write.h>  // implemented once in platform/sdl/sdl_png.cpp

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/world.h"
#include "platform/headless/offscreen_renderer.h"
#include "platform/render/graphic.h"
#include "scenes/art.h"
#include "scenes/board_art.h"

namespace sp {
namespace {

constexpr float kIconUnits = 4.0f;  // world units across the icon
constexpr int kSupersample = 4;     // SDL's geometry has no anti-aliasing of its own

// The picture, in world units, centred on the origin.
void Compose(World& world) {
  Object& sky = world.CreateRoot("Sky");
  // 3.76 of the 4 units leaves 0.12 clear on each side, about 2 pixels in a 64-pixel icon.
  sky.Add<Sprite>(Share(shapes::RoundedRectGradient({3.76f, 3.76f}, 0.72f, art::palette::kSkyTop,
                                                    art::palette::kSkyBottom, 12)),
                  Color{}, -30);
  Object& clouds = world.CreateRoot("Clouds");
  clouds.localPosition = {0, 0.95f, 0};
  clouds.localScale = {0.0075f, 0.0075f};
  clouds.Add<Sprite>(Share(art::Clouds(360, 120, 7)), Color{1, 1, 1, 0.85f}, -29);

  Object& tile = world.AddRoot(art::MakeTile());
  tile.localPosition = {-0.05f, -0.48f, 0};
  tile.localScale = {1.6f, 1.6f};
  tile.Child(kTileStar)->SetActive(false);  // the pet stands where its star was
  tile.Child(kTileEdgeBottom)->SetActive(true);
  tile.Child(kTileEdgeRight)->SetActive(true);
  tile.Child(kTileCorner)->SetActive(true);

  Object& pet = world.AddRoot(art::MakePet());
  pet.localPosition = {-0.06f, -0.86f, 0};
  pet.localScale = {1.9f, 1.9f};

  Object& star = world.CreateRoot("Star");
  star.localPosition = {0.98f, 1.0f, 0};
  star.localRotation = 12;
  star.Add<Sprite>(Share(art::StarBadge(0.62f, art::palette::kGold, art::palette::kGoldDark)),
                   Color{}, 40);
  Object& paw = world.CreateRoot("Paw");
  paw.localPosition = {-1.15f, 1.08f, 0};
  paw.localRotation = -18;
  paw.Add<Sprite>(Share(art::PawPrint(0.7f, art::palette::kPink)), Color{}, 40);
}

// The full-resolution picture: each pixel's coverage and its colour premultiplied by it.
struct Layer {
  int size = 0;
  std::vector<float> alpha, premultiplied;  // premultiplied: three channels a pixel
};

// c is 0 for red, 1 for green and 2 for blue, giving shifts of 16, 8 and 0; the top byte is
// ignored.
uint32_t Channel(uint32_t argb, int c) {
  return argb >> (16 - 8 * c) & 0xff;
}

// The picture is larger than the off-screen surface, so it is drawn in tiles. Each tile is
// drawn over black and over white; how much of the white shows through is the coverage.
void DrawLayer(World& world, Camera& camera, OffscreenRenderer& renderer, Layer& layer) {
  const int full = layer.size;
  const float pixelsPerUnit = full / kIconUnits;
  // Half the view's height in world units, chosen so that one surface pixel is one layer pixel. A
  // 256-pixel icon has a 1024-pixel layer, so 256 pixels to the unit.
  camera.orthographicSize = kScreenHeight / 2.0f / pixelsPerUnit;
  layer.alpha.assign(static_cast<size_t>(full) * full, 0);
  layer.premultiplied.assign(layer.alpha.size() * 3, 0);
  DrawList list;
  std::vector<uint32_t> onBlack;
  for (int ty = 0; ty < full; ty += kScreenHeight) {
    for (int tx = 0; tx < full; tx += kScreenWidth) {
      // Centre of the tile. Layer rows run down while world y runs up, hence the minus for y.
      camera.object().localPosition = {-kIconUnits / 2 + (tx + kScreenWidth / 2.0f) / pixelsPerUnit,
                                       kIconUnits / 2 - (ty + kScreenHeight / 2.0f) / pixelsPerUnit,
                                       0};
      // Tiles at the right and bottom may stick out of the layer. The camera still frames a whole
      // tile, and just the part inside is read.
      const int w = std::min(kScreenWidth, full - tx), h = std::min(kScreenHeight, full - ty);
      camera.background = Rgb(0x000000);
      BuildDrawList(world, list);
      renderer.Draw(list);
      // The second draw reuses the renderer, so the black pass has to be copied out first.
      onBlack.resize(static_cast<size_t>(w) * h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          onBlack[static_cast<size_t>(y) * w + x] = renderer.PixelAt(x, y);
      camera.background = Rgb(0xffffff);
      BuildDrawList(world, list);
      renderer.Draw(list);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          uint32_t black = onBlack[static_cast<size_t>(y) * w + x], white = renderer.PixelAt(x, y);
          size_t at = static_cast<size_t>(ty + y) * full + tx + x;
          // Half-covered red reads (128, 0, 0) over black and (255, 127, 127) over white. Each
          // channel differs by 127/255, so coverage is about 0.5, and the black pass is already
          // colour times coverage.
          float through = 0;
          for (int c = 0; c < 3; ++c) {
            through += (static_cast<float>(Channel(white, c)) - Channel(black, c)) / 255.0f;
            layer.premultiplied[at * 3 + c] = Channel(black, c) / 255.0f;
          }
          layer.alpha[at] = std::clamp(1.0f - through / 3, 0.0f, 1.0f);
        }
      }
    }
  }
}

// Box-filters the layer down by kSupersample and undoes the premultiplication.
void Downsample(const Layer& layer, IconImage& out) {
  const int size = layer.size / kSupersample;
  const float samples = kSupersample * kSupersample;
  out.size = size;
  out.rgba.assign(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float a = 0, rgb[3] = {0, 0, 0};
      for (int sy = 0; sy < kSupersample; ++sy) {
        for (int sx = 0; sx < kSupersample; ++sx) {
          size_t at =
              static_cast<size_t>(y * kSupersample + sy) * layer.size + x * kSupersample + sx;
          a += layer.alpha[at];
          for (int c = 0; c < 3; ++c) rgb[c] += layer.premultiplied[at * 3 + c];
        }
      }
      // With no coverage the pixel keeps its zeros, and the division by a below is avoided.
      if (a <= 0) continue;
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
      // Both sums span the same 16 samples, so their ratio is the plain colour. With 4 samples
      // covered in full red, red is 4/4, stored as 255, and alpha is 4/16, stored as 64.
      for (int c = 0; c < 3; ++c)
        px[c] = static_cast<uint8_t>(std::clamp(rgb[c] / a, 0.0f, 1.0f) * 255 + 0.5f);
      px[3] = static_cast<uint8_t>(a / samples * 255 + 0.5f);
    }
  }
}

}  // namespace

bool RenderIcon(int size, IconImage& out, std::string& error) {
  if (size < 16 || size > 1024) {
    error = "icon size " + std::to_string(size) + " is outside 16..1024";
    return false;
  }
  auto renderer = OffscreenRenderer::Create(error);
  if (!renderer) return false;
  World world;
  Camera& camera = world.CreateRoot("Camera").Add<Camera>();
  Compose(world);
  Layer layer;
  // Up to 4096 pixels a side at four floats a pixel, which is 256 MiB for the largest icon.
  layer.size = size * kSupersample;
  DrawLayer(world, camera, *renderer, layer);
  Downsample(layer, out);
  return true;
}

bool SaveIconPng(const IconImage& icon, const std::string& path, std::string& error) {
  // Cleared so that a leftover errno isn't taken for the cause. It is read before std::remove,
  // which may overwrite it.
  errno = 0;
  if (stbi_write_png(path.c_str(), icon.size, icon.size, 4, icon.rgba.data(), icon.size * 4))
    return true;
  error = "cannot write PNG " + path + ": " + (errno ? std::strerror(errno) : "encoding failed");
  std::remove(path.c_str());
  return false;
}

}  // namespace sp
