/*
 * Builds shared pictures as meshes from simple shapes, adding layers back to front so that a later
 * one covers those before it. Most measures are fractions of the size passed in, while Clouds
 * scatters puffs of 30 to 60 radius over the given area.
 */
#include "scenes/art.h"

#include <cmath>

namespace sp::art {

using namespace shapes;

Mesh Background(Vec2 size, Color top, Color bottom) {
  return RoundedRectGradient(size, 0, top, bottom, 1);
}

Mesh Card(Vec2 size, float radius, Color face, Color rim, float rimDepth) {
  Mesh m = RoundedRect(size, radius, rim);
  for (auto& v : m.triangles) v.p.y -= rimDepth;
  Mesh top = RoundedRect(size, radius, face);
  m.Add(top);
  Color gloss{1, 1, 1, 0.22f};
  // For a card 100 high the gloss is 32 high and centred 25 above the middle, so it covers 9 to
  // 41.
  Mesh shine = RoundedRect({size.x - radius * 1.2f, size.y * 0.32f}, radius * 0.6f, gloss);
  m.Add(shine, {0, size.y * 0.25f});
  return m;
}

Mesh Coin(float r) {
  Mesh m = Circle({0, -r * 0.08f}, r, palette::kGoldDark, 40);
  m.Add(Circle({0, 0}, r, palette::kGold, 40));
  m.Add(Ring({0, 0}, r * 0.72f, r * 0.82f, palette::kGoldDark, 40));
  m.Add(Star({0, 0}, r * 0.5f, r * 0.22f, palette::kCream));
  return m;
}

Mesh StarBadge(float r, Color fill, Color outline) {
  Mesh m = Star({0, 0}, r, r * 0.48f, outline, 5, 90);
  m.Add(Star({0, 0}, r * 0.8f, r * 0.38f, fill, 5, 90));
  m.Add(Circle({-r * 0.18f, r * 0.2f}, r * 0.12f, {1, 1, 1, 0.6f}, 12));
  return m;
}

Mesh PawPrint(float s, Color c) {
  Mesh m = Ellipse({0, -s * 0.15f}, {s * 0.34f, s * 0.28f}, c, 28);
  const Vec2 toes[4] = {{-0.36f, 0.2f}, {-0.13f, 0.38f}, {0.13f, 0.38f}, {0.36f, 0.2f}};
  for (Vec2 t : toes) m.Add(Ellipse(t * s, {s * 0.12f, s * 0.15f}, c, 20));
  return m;
}

Mesh Clouds(float width, float height, unsigned seed) {
  Mesh m;
  Color white = Rgb(0xf2faff);
  unsigned s = seed;
  auto rnd = [&s] {
    // Unsigned arithmetic wraps, so a given seed yields the same clouds each time.
    s = s * 1664525u + 1013904223u;
    return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
  };
  for (int k = 0; k < 4; ++k) {
    Vec2 c{(rnd() - 0.5f) * width, (rnd() - 0.5f) * height};
    float r = 30 + rnd() * 30;
    m.Add(Circle(c, r, white, 24));
    m.Add(Circle(c + Vec2{r * 0.9f, -r * 0.25f}, r * 0.75f, white, 24));
    m.Add(Circle(c + Vec2{-r * 0.9f, -r * 0.3f}, r * 0.65f, white, 24));
    // The bar's top is level with the main puff's centre and it reaches 0.9 r below, filling the
    // gaps between the three circles.
    m.Add(RoundedRect({r * 3.2f, r * 0.9f}, r * 0.45f, white), c + Vec2{0, -r * 0.45f});
  }
  return m;
}

}  // namespace sp::art
