/*
 * Builds icons, buttons and other interface pictures as coloured triangle meshes, with no image
 * files. Shapes are centred near the origin with y pointing up, and their measurements are
 * fractions of a size argument, so a picture scales as a whole. The buttons stack their layers
 * from back to front and put a white icon on top; parts added later are meant to cover earlier
 * ones, so the order of the Add calls matters.
 */
#include "scenes/ui_art.h"

#include <cmath>

namespace sp::art {

using namespace shapes;

namespace {

// Approximates a curved band by seg quads of two triangles each. Angles are in degrees,
// anticlockwise from the right, and r is the middle of the band, so half the width lies on either
// side. Each edge angle is computed from k rather than summed, so neighbouring quads meet: from
// -45 to 45 with 24 segments, a step is 3.75 degrees.
Mesh Arc(Vec2 c, float r, float width, float fromDeg, float toDeg, Color col, int seg = 24) {
  Mesh m;
  for (int k = 0; k < seg; ++k) {
    float a0 = (fromDeg + (toDeg - fromDeg) * k / seg) * kPi / 180;
    float a1 = (fromDeg + (toDeg - fromDeg) * (k + 1) / seg) * kPi / 180;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    Vec2 i0 = c + d0 * (r - width / 2), o0 = c + d0 * (r + width / 2);
    Vec2 i1 = c + d1 * (r - width / 2), o1 = c + d1 * (r + width / 2);
    m.Triangle(i0, o0, o1, col);
    m.Triangle(i0, o1, i1, col);
  }
  m.UpdateBounds();
  return m;
}

}  // namespace

// The switch has no default, so an Icon without a case here would give an empty mesh. The stroke
// width w follows the size: s = 50 gives 7.
Mesh IconMesh(Icon icon, float s, Color c) {
  Mesh m;
  float w = s * 0.14f;
  switch (icon) {
    case Icon::Pause:
      m.Add(RoundedRect({s * 0.2f, s * 0.7f}, s * 0.06f, c), {-s * 0.16f, 0});
      m.Add(RoundedRect({s * 0.2f, s * 0.7f}, s * 0.06f, c), {s * 0.16f, 0});
      break;
    // The band stops 70 degrees short of a full circle, from 350 round to 60, which leaves room
    // for the arrowhead at the 60-degree end.
    case Icon::Reload:
      m.Add(Arc({0, 0}, s * 0.3f, w, 60, 350, c));
      m.Add(Polygon({{s * 0.1f, s * 0.36f}, {s * 0.34f, s * 0.5f}, {s * 0.3f, s * 0.18f}}, c));
      break;
    // The band ends at 175 degrees, near x = -0.24s and y = -0.02s. The arrowhead is centred on
    // that x and points down, so changing the arc means moving the triangle too.
    case Icon::Undo:
      m.Add(Arc({s * 0.04f, -s * 0.04f}, s * 0.28f, w, -70, 175, c));
      m.Add(
          Polygon({{-s * 0.44f, -s * 0.0f}, {-s * 0.04f, -s * 0.0f}, {-s * 0.24f, -s * 0.3f}}, c));
      break;
    case Icon::Home:
      m.Add(Polygon({{-s * 0.42f, 0}, {0, s * 0.4f}, {s * 0.42f, 0}}, c));
      m.Add(RoundedRect({s * 0.56f, s * 0.42f}, s * 0.05f, c), {0, -s * 0.2f});
      break;
    case Icon::Play:
      m.Add(Polygon({{-s * 0.22f, -s * 0.32f}, {s * 0.34f, 0}, {-s * 0.22f, s * 0.32f}}, c));
      break;
    case Icon::Gear:
      for (int k = 0; k < 8; ++k) {
        float a = k * 45.0f * kPi / 180;
        Mesh tooth = RoundedRect({s * 0.18f, s * 0.22f}, s * 0.04f, c);
        Mesh rotated;
        // Each tooth is first moved out from the centre and then turned about it by k * 45
        // degrees; turning first would leave the eight teeth piled up at the top. A tooth spans
        // 0.21s to 0.43s from the centre, so it is rooted in the ring, whose edge is at 0.34s, and
        // sticks out by 0.09s.
        for (auto v : tooth.triangles) {
          Vec2 p{v.p.x, v.p.y + s * 0.32f};
          rotated.triangles.push_back(
              {{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)},
               v.c});
        }
        m.Add(rotated);
      }
      m.Add(Ring({0, 0}, s * 0.12f, s * 0.34f, c, 28));
      break;
    // The half-transparent band across the base has its own fixed colour, so it does not follow c.
    case Icon::Bulb:
      m.Add(Circle({0, s * 0.1f}, s * 0.3f, c, 28));
      m.Add(RoundedRect({s * 0.28f, s * 0.26f}, s * 0.05f, c), {0, -s * 0.24f});
      m.Add(RoundedRect({s * 0.22f, s * 0.07f}, s * 0.03f, Rgb(0x3b2f5c, 0.5f)), {0, -s * 0.3f});
      break;
    case Icon::Close:
      m.Add(Line({-s * 0.28f, -s * 0.28f}, {s * 0.28f, s * 0.28f}, w * 1.2f, c));
      m.Add(Line({-s * 0.28f, s * 0.28f}, {s * 0.28f, -s * 0.28f}, w * 1.2f, c));
      break;
    case Icon::MusicNote:
      m.Add(Ellipse({-s * 0.16f, -s * 0.26f}, {s * 0.16f, s * 0.12f}, c, 20));
      m.Add(Ellipse({s * 0.22f, -s * 0.18f}, {s * 0.16f, s * 0.12f}, c, 20));
      m.Add(Rect({w * 0.8f, s * 0.56f}, c), {-s * 0.04f, s * 0.02f});
      m.Add(Rect({w * 0.8f, s * 0.56f}, c), {s * 0.34f, s * 0.1f});
      m.Add(Polygon({{-s * 0.09f, s * 0.28f},
                     {s * 0.39f, s * 0.38f},
                     {s * 0.39f, s * 0.24f},
                     {-s * 0.09f, s * 0.14f}},
                    c));
      break;
    case Icon::Speaker:
      m.Add(Rect({s * 0.18f, s * 0.3f}, c), {-s * 0.24f, 0});
      m.Add(Polygon({{-s * 0.16f, -s * 0.15f},
                     {s * 0.1f, -s * 0.36f},
                     {s * 0.1f, s * 0.36f},
                     {-s * 0.16f, s * 0.15f}},
                    c));
      m.Add(Arc({s * 0.1f, 0}, s * 0.2f, w * 0.7f, -45, 45, c));
      m.Add(Arc({s * 0.1f, 0}, s * 0.34f, w * 0.7f, -45, 45, c));
      break;
    case Icon::Plus:
      m.Add(RoundedRect({s * 0.7f, w * 1.5f}, w * 0.5f, c));
      m.Add(RoundedRect({w * 1.5f, s * 0.7f}, w * 0.5f, c));
      break;
    case Icon::Trophy:
      m.Add(Polygon({{-s * 0.3f, s * 0.36f},
                     {s * 0.3f, s * 0.36f},
                     {s * 0.2f, -s * 0.02f},
                     {-s * 0.2f, -s * 0.02f}},
                    c));
      m.Add(Circle({0, s * 0.02f}, s * 0.2f, c, 20));
      m.Add(Rect({w, s * 0.22f}, c), {0, -s * 0.2f});
      m.Add(RoundedRect({s * 0.4f, s * 0.1f}, s * 0.03f, c), {0, -s * 0.34f});
      // The handles are half rings, the left one bulging left and the right one bulging right.
      m.Add(Arc({-s * 0.3f, s * 0.2f}, s * 0.12f, w * 0.6f, 90, 270, c));
      m.Add(Arc({s * 0.3f, s * 0.2f}, s * 0.12f, w * 0.6f, -90, 90, c));
      break;
    case Icon::Share:
      m.Add(Circle({s * 0.24f, s * 0.26f}, s * 0.12f, c, 16));
      m.Add(Circle({s * 0.24f, -s * 0.26f}, s * 0.12f, c, 16));
      m.Add(Circle({-s * 0.24f, 0}, s * 0.12f, c, 16));
      m.Add(Line({-s * 0.24f, 0}, {s * 0.24f, s * 0.26f}, w * 0.6f, c));
      m.Add(Line({-s * 0.24f, 0}, {s * 0.24f, -s * 0.26f}, w * 0.6f, c));
      break;
    // The triangle's top corners sit on the circles' outer edges: at y = 0.04s a circle reaches
    // 0.15s + sqrt(0.18² - 0.06²)s, about 0.32s. Change these numbers together or the outline gets
    // a notch.
    case Icon::Heart:
      m.Add(Circle({-s * 0.15f, s * 0.1f}, s * 0.18f, c, 20));
      m.Add(Circle({s * 0.15f, s * 0.1f}, s * 0.18f, c, 20));
      m.Add(Polygon({{-s * 0.32f, s * 0.04f}, {s * 0.32f, s * 0.04f}, {0, -s * 0.34f}}, c));
      break;
    case Icon::Bag:
      // A shopping bag, wider at the bottom, with a star on it and a thin handle.
      m.Add(Arc({0, s * 0.14f}, s * 0.14f, w * 0.55f, 0, 180, c));
      m.Add(Polygon({{-s * 0.34f, -s * 0.34f},
                     {s * 0.34f, -s * 0.34f},
                     {s * 0.27f, s * 0.14f},
                     {-s * 0.27f, s * 0.14f}},
                    c));
      m.Add(Star({0, -s * 0.1f}, s * 0.15f, s * 0.07f, Rgb(0xd97a1f)));
      break;
    case Icon::Back:
      m.Add(Polygon({{-s * 0.34f, 0}, {0, s * 0.3f}, {0, -s * 0.3f}}, c));
      // The shaft runs from -0.08s to 0.32s, overlapping the arrowhead so that no seam shows.
      m.Add(RoundedRect({s * 0.4f, w * 1.4f}, w * 0.4f, c), {s * 0.12f, 0});
      break;
  }
  // Taken once the shape is complete, because the gear's teeth are pushed straight into the
  // triangle list.
  m.UpdateBounds();
  return m;
}

Mesh RoundButton(float r, Color face, Color rim, Icon icon) {
  Mesh m = Circle({0, -r * 0.1f}, r, rim, 36);
  m.Add(Circle({0, 0}, r, face, 36));
  m.Add(Ellipse({0, r * 0.42f}, {r * 0.6f, r * 0.28f}, {1, 1, 1, 0.22f}, 24));
  m.Add(IconMesh(icon, r * 1.1f, palette::kWhite));
  return m;
}

// A corner radius of half the height rounds the ends fully; a size of 300 by 100 gives radius 50
// and a rim of 10.
Mesh PillButton(Vec2 size, Color face, Color rim) {
  return Card(size, size.y / 2, face, rim, size.y * 0.1f);
}

// The size is fixed to a 720 by 1280 screen and does not follow the canvas.
Mesh Dim(float alpha) {
  return Rect({720, 1280}, Rgb(0x1b1433, alpha));
}

Mesh GiftBox(float s) {
  Mesh m = RoundedRect({s, s * 0.7f}, s * 0.08f, Rgb(0xff6f91), 4);
  // Lowers the box to span -0.47s to 0.23s, so the lid, which starts at 0.17s, overlaps its top.
  // The upright ribbon starts at the same -0.47s and ends at 0.49s, just above the lid, where the
  // bow sits.
  for (auto& v : m.triangles) v.p.y -= s * 0.12f;
  m.Add(RoundedRect({s * 1.1f, s * 0.26f}, s * 0.06f, Rgb(0xff8fab), 4), {0, s * 0.3f});
  m.Add(Rect({s * 0.18f, s * 0.96f}, palette::kGold), {0, 0.01f * s});
  m.Add(Ellipse({-s * 0.18f, s * 0.52f}, {s * 0.2f, s * 0.12f}, palette::kGold, 20));
  m.Add(Ellipse({s * 0.18f, s * 0.52f}, {s * 0.2f, s * 0.12f}, palette::kGold, 20));
  return m;
}

// Runs from bottom left to top right; s = 50 gives a stroke 6 thick from (-20, -20) to (20, 20).
Mesh Slash(float s, Color c) {
  return Line({-s * 0.4f, -s * 0.4f}, {s * 0.4f, s * 0.4f}, s * 0.12f, c);
}

}  // namespace sp::art
