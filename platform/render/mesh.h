#pragma once
// Shapes as triangle meshes in local units, built by code at start-up: the game's art.
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace sp {

struct MeshVertex {
  Vec2 p;
  Color c;
};

struct Mesh {
  std::vector<MeshVertex> triangles;  // three vertices per triangle
  Vec2 min, max;                      // bounds, kept by the builders

  void Add(const Mesh& other, Vec2 offset = {}, float scale = 1.0f);
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) { Triangle(a, b, c, col, col, col); }
  void Triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc);
  void UpdateBounds();
};

using MeshRef = std::shared_ptr<const Mesh>;

namespace shapes {
// All shapes are centred on the origin unless they take a centre.
Mesh Rect(Vec2 size, Color c);
Mesh RoundedRect(Vec2 size, float radius, Color c, int cornerSegments = 6);
// Top colour to bottom colour.
Mesh RoundedRectGradient(Vec2 size, float radius, Color top, Color bottom, int cornerSegments = 6);
Mesh Circle(Vec2 centre, float radius, Color c, int segments = 32);
Mesh Ellipse(Vec2 centre, Vec2 radii, Color c, int segments = 32);
Mesh Ring(Vec2 centre, float inner, float outer, Color c, int segments = 32);
// A convex or star-shaped polygon (fanned from its first point's centroid).
Mesh Polygon(const std::vector<Vec2>& points, Color c);
Mesh Star(Vec2 centre, float outer, float inner, Color c, int points = 5, float rotationDeg = 90);
// A thick line from a to b with round-free square ends.
Mesh Line(Vec2 a, Vec2 b, float width, Color c);
}  // namespace shapes

// A shared mesh never grows again: it keeps no spare capacity from being built.
inline MeshRef Share(Mesh m) {
  m.triangles.shrink_to_fit();
  return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace sp
