#pragma once
// What a frame draws, as plain data: the engine fills it, a backend (window or off-screen)
// turns it into pixels. Coordinates are reference-screen pixels (720 x 1280), origin top-left,
// y down, as SDL draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/mesh.h"

namespace sp {

constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;

struct DrawVertex {
  float x, y;
  uint8_t r, g, b, a;
};

enum class TextAlign { Left, Center, Right };

struct DrawText {
  std::string text;
  float x, y;     // anchor point: vertical centre of the line, horizontal per `align`
  int pixelSize;  // font size in reference pixels
  uint8_t r, g, b, a;
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

// Commands are drawn in order. A triangle command is a range of `vertices` (three per triangle).
struct DrawCommand {
  enum class Kind { Triangles, Text } kind;
  uint32_t first = 0;  // Triangles: first vertex
  uint32_t count = 0;  // Triangles: vertex count
  uint32_t text = 0;   // Text: index into `texts`
};

// One sprite's share of a triangle command's vertices and what made them: a backend may draw
// it from a picture of the mesh baked once instead of filling the triangles again. The
// vertices stay the truth: change detection and tests read them.
struct DrawSprite {
  MeshRef mesh;
  // Local units to reference pixels (y down): x' = a x + c y + tx, y' = b x + d y + ty.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Color tint;
  float fill = 1;
  uint32_t first = 0, count = 0;  // the sprite's vertices
};

struct DrawList {
  uint8_t clearR = 0, clearG = 0, clearB = 0;
  // The window outside the screen (a fitted window's side bars): the clear colour under every
  // plain layer that covers the whole screen, so a dim over the screen dims the bars too.
  uint8_t barR = 0, barG = 0, barB = 0;
  std::vector<DrawVertex> vertices;
  std::vector<DrawText> texts;
  std::vector<DrawCommand> commands;
  std::vector<DrawSprite> sprites;  // in vertex order, each inside one triangle command

  void Clear() {
    vertices.clear();
    texts.clear();
    commands.clear();
    sprites.clear();
  }
  // Appends triangles, merging with the previous command when it is also triangles.
  void AddTriangles(const DrawVertex* v, uint32_t n) {
    if (n == 0) return;
    if (commands.empty() || commands.back().kind != DrawCommand::Kind::Triangles)
      commands.push_back(
          {DrawCommand::Kind::Triangles, static_cast<uint32_t>(vertices.size()), 0, 0});
    vertices.insert(vertices.end(), v, v + n);
    commands.back().count += n;
  }
  void AddText(DrawText t) {
    commands.push_back({DrawCommand::Kind::Text, 0, 0, static_cast<uint32_t>(texts.size())});
    texts.push_back(std::move(t));
  }
};

// A backend that turns draw lists into pixels.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Draw(const DrawList& list) = 0;
  // Saves what was drawn last as a PNG file; returns false (and leaves no file) on failure.
  virtual bool SavePng(const std::string& path) = 0;
};

}  // namespace sp
