/*
 * Builds filled shapes as plain lists of coloured triangles, with no vertices shared between them.
 * Triangle only appends, so each builder calls UpdateBounds once at the end, and code that appends
 * triangles itself must do the same. Round shapes are fans around a centre point; RoundedRect and
 * Circle are special cases of RoundedRectGradient and Ellipse.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace sp {

// Scales about the other mesh's origin first and then moves it. `other` must not be this mesh,
// since push_back may move the vector being walked.
void Mesh::Add(const Mesh& other, Vec2 offset, float scale) {
  for (auto v : other.triangles) triangles.push_back({v.p * scale + offset, v.c});
  UpdateBounds();
}

void Mesh::Triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
  triangles.push_back({a, ca});
  triangles.push_back({b, cb});
  triangles.push_back({c, cc});
}

void Mesh::UpdateBounds() {
  if (triangles.empty()) return;
  // Starting from a real vertex keeps the origin out of the bounds of a shape that lies away from
  // it. An empty mesh returns above with its bounds untouched.
  min = max = triangles[0].p;
  for (auto& v : triangles) {
    min = {std::min(min.x, v.p.x), std::min(min.y, v.p.y)};
    max = {std::max(max.x, v.p.x), std::max(max.y, v.p.y)};
  }
}

namespace shapes {
namespace {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Outline of a rounded rectangle, counter-clockwise.
std::vector<Vec2> RoundedOutline(Vec2 size, float r, int seg) {
  // The radius is held between 0 and half the shorter side: for a 100 by 20 shape, 15 becomes 10
  // and the ends turn into half circles.
  r = std::max(0.0f, std::min(r, std::min(size.x, size.y) / 2));
  float hx = size.x / 2 - r, hy = size.y / 2 - r;
  std::vector<Vec2> pts;
  const Vec2 centres[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
  for (int k = 0; k < 4; ++k) {
    // Both ends of each arc are included, giving seg + 1 points a corner, or 28 for six segments.
    // The straight sides are the gaps between arcs. `seg` divides below, so it must be at least 1.
    for (int s = 0; s <= seg; ++s) {
      float a = (k * 90.0f + 90.0f * s / seg) * kPi / 180.0f;
      pts.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
    }
  }
  return pts;
}

}  // namespace

Mesh Rect(Vec2 size, Color c) {
  Mesh m;
  Vec2 h = size * 0.5f;
  m.Triangle({-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, c);
  m.Triangle({-h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}, c);
  m.UpdateBounds();
  return m;
}

Mesh RoundedRect(Vec2 size, float radius, Color c, int seg) {
  return RoundedRectGradient(size, radius, c, c, seg);
}

Mesh RoundedRectGradient(Vec2 size, float radius, Color top, Color bottom, int seg) {
  Mesh m;
  auto pts = RoundedOutline(size, radius, seg);
  // Maps y from the bottom edge to the top edge onto 0 to 1: at height 40, y = 10 gives 0.75,
  // three quarters of the way to the top colour. A shape without height gets the even mix.
  auto colourAt = [&](Vec2 p) { return Mix(bottom, top, size.y > 0 ? p.y / size.y + 0.5f : 0.5f); };
  Vec2 o{0, 0};
  for (size_t k = 0; k < pts.size(); ++k) {
    Vec2 a = pts[k], b = pts[(k + 1) % pts.size()];
    m.Triangle(o, a, b, colourAt(o), colourAt(a), colourAt(b));
  }
  m.UpdateBounds();
  return m;
}

Mesh Circle(Vec2 centre, float radius, Color c, int segments) {
  return Ellipse(centre, {radius, radius}, c, segments);
}

Mesh Ellipse(Vec2 centre, Vec2 radii, Color c, int segments) {
  Mesh m;
  for (int k = 0; k < segments; ++k) {
    // Neighbouring slices work out their common angle from the same k, so their edges meet without
    // a gap.
    float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
    m.Triangle(centre, centre + Vec2{radii.x * std::cos(a0), radii.y * std::sin(a0)},
               centre + Vec2{radii.x * std::cos(a1), radii.y * std::sin(a1)}, c);
  }
  m.UpdateBounds();
  return m;
}

Mesh Ring(Vec2 centre, float inner, float outer, Color c, int segments) {
  Mesh m;
  for (int k = 0; k < segments; ++k) {
    float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    Vec2 i0 = centre + d0 * inner, o0 = centre + d0 * outer, i1 = centre + d1 * inner,
         o1 = centre + d1 * outer;
    m.Triangle(i0, o0, o1, c);
    m.Triangle(i0, o1, i1, c);
  }
  m.UpdateBounds();
  return m;
}

Mesh Polygon(const std::vector<Vec2>& points, Color c) {
  Mesh m;
  if (points.size() < 3) return m;
  Vec2 centre{};
  for (auto p : points) centre = centre + p;
  // The mean of the corners; the fan fills the shape properly only if every edge can be seen from
  // this point.
  centre = centre * (1.0f / points.size());
  for (size_t k = 0; k < points.size(); ++k)
    m.Triangle(centre, points[k], points[(k + 1) % points.size()], c);
  m.UpdateBounds();
  return m;
}

Mesh Star(Vec2 centre, float outer, float inner, Color c, int points, float rotationDeg) {
  std::vector<Vec2> pts;
  for (int k = 0; k < points * 2; ++k) {
    float r = (k % 2 == 0) ? outer : inner;
    // Tips and notches alternate 180 / points degrees apart: 36 for five points. A rotation of 90
    // sets the first tip straight up.
    float a = (rotationDeg + 180.0f * k / points) * kPi / 180.0f;
    pts.push_back(centre + Vec2{r * std::cos(a), r * std::sin(a)});
  }
  Mesh m;
  for (size_t k = 0; k < pts.size(); ++k) m.Triangle(centre, pts[k], pts[(k + 1) % pts.size()], c);
  m.UpdateBounds();
  return m;
}

Mesh Line(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float len = d.Length();
  if (len == 0) return {};
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 4 it is (0, 2).
  // The division is why a line of zero length returned an empty mesh above.
  Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
  Mesh m;
  m.Triangle(a + n, a - n, b - n, c);
  m.Triangle(a + n, b - n, b + n, c);
  m.UpdateBounds();
  return m;
}

}  // namespace shapes
}  // namespace sp
