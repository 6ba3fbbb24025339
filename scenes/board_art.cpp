/*
 * Builds the board's pictures from code-made triangles. Small helpers return meshes, larger ones
 * layer them with Add, later layers covering earlier ones, and Sprited hangs the result on a named
 * child node. The public builders assemble those nodes into detached trees that the caller owns.
 * Child order and node names are both part of the contract: other code finds parts by index, and
 * animation tracks find their targets by name path. Parts that start hidden are built here too, so
 * showing them later needs only a switch of their active state.
 */
#include "scenes/board_art.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/trigger_area.h"
#include "platform/render/graphic.h"
#include "scenes/art.h"
#include "scenes/scene_kit.h"

namespace sp::art {

using namespace shapes;
using namespace palette;
using P = AnimTrack::Prop;

namespace {

// ---- mesh helpers -------------------------------------------------------------------------

Color WithAlpha(Color c, float a) {
  return {c.r, c.g, c.b, a};
}

// Linear blend over alpha as well as colour: t = 0 gives a, t = 1 gives b. t is not clamped, so
// callers keep it within 0 to 1.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Turns p about the origin, counter-clockwise for positive degrees. To turn about another point,
// rotate the offset and add the centre afterwards, as RotatedEllipse does.
Vec2 Rotated(Vec2 p, float degrees) {
  float r = degrees * kPi / 180, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Recolours a mesh top to bottom over its own bounds.
Mesh Gradient(Mesh m, Color top, Color bottom) {
  float h = m.max.y - m.min.y;
  // The existing vertex colours are replaced, alpha included, so a gradient can also fade a shape
  // out. The height is read from the mesh's stored bounds, which must be current on entry. A mesh
  // of zero height takes the midpoint colour instead of dividing by zero.
  for (auto& v : m.triangles) v.c = Mix(bottom, top, h > 0 ? (v.p.y - m.min.y) / h : 0.5f);
  return m;
}

// A fan of triangles around the centre. The tilt is applied to the offset from the centre, so the
// ellipse turns in place and does not swing around the origin.
Mesh RotatedEllipse(Vec2 centre, Vec2 radii, float degrees, Color c, int segments = 28) {
  Mesh m;
  for (int k = 0; k < segments; ++k) {
    float a0 = 2 * kPi * k / segments, a1 = 2 * kPi * (k + 1) / segments;
    m.Triangle(centre, centre + Rotated({radii.x * std::cos(a0), radii.y * std::sin(a0)}, degrees),
               centre + Rotated({radii.x * std::cos(a1), radii.y * std::sin(a1)}, degrees), c);
  }
  m.UpdateBounds();
  return m;
}

// A thick stroke along a circular arc, angles in degrees counter-clockwise from +x.
Mesh Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float width, Color c,
         int segments = 14) {
  Mesh m;
  for (int k = 0; k < segments; ++k) {
    float a0 = (fromDeg + (toDeg - fromDeg) * k / segments) * kPi / 180;
    float a1 = (fromDeg + (toDeg - fromDeg) * (k + 1) / segments) * kPi / 180;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    // The stroke straddles the radius, half its width on either side, so radius must be at least
    // width / 2 or the inner edge crosses the centre.
    float in = radius - width / 2, out = radius + width / 2;
    m.Triangle(centre + d0 * in, centre + d0 * out, centre + d1 * out, c);
    m.Triangle(centre + d0 * in, centre + d1 * out, centre + d1 * in, c);
  }
  // Round caps keep strokes soft at their ends.
  for (float a : {fromDeg, toDeg}) {
    float r = a * kPi / 180;
    m.Add(Circle(centre + Vec2{std::cos(r), std::sin(r)} * radius, width / 2, c, 10));
  }
  m.UpdateBounds();
  return m;
}

// A stroke with round ends.
Mesh Capsule(Vec2 a, Vec2 b, float width, Color c) {
  // The caps reach half the width past a and b, so the finished stroke is longer than the distance
  // between them by one full width.
  Mesh m = Line(a, b, width, c);
  m.Add(Circle(a, width / 2, c, 14));
  m.Add(Circle(b, width / 2, c, 14));
  return m;
}

// A convex polygon (counter-clockwise) grown by `radius`: its corners become round.
Mesh RoundedPolygon(const std::vector<Vec2>& core, float radius, Color c, int cornerSegments = 8) {
  std::vector<Vec2> outline;
  size_t n = core.size();
  for (size_t k = 0; k < n; ++k) {
    Vec2 prev = core[(k + n - 1) % n], cur = core[k], next = core[(k + 1) % n];
    // For a counter-clockwise outline the outward normal of an edge (dx, dy) is (dy, -dx). An edge
    // running right, (1, 0), gives atan2(-1, 0) = -90 degrees, which points down and out. A
    // clockwise core would turn the normals inward.
    float a0 = std::atan2(-(cur.x - prev.x), cur.y - prev.y);  // outward normal of the edge in
    float a1 = std::atan2(-(next.x - cur.x), next.y - cur.y);  // outward normal of the edge out
    // Keeps the sweep counter-clockwise across the jump of atan2 at 180 degrees: from 170 to -100
    // becomes 170 to 260, a 90 degree turn and not 270 the wrong way.
    if (a1 < a0) a1 += 2 * kPi;
    // Both ends are included, so the last point of one corner and the first of the next form the
    // straight edge, moved out by radius. A triangle with 8 segments gives 3 * 9 = 27 points.
    for (int s = 0; s <= cornerSegments; ++s) {
      float a = a0 + (a1 - a0) * s / cornerSegments;
      outline.push_back(cur + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  return Polygon(outline, c);
}

// A five-pointed star with round tips.
Mesh SoftStar(Vec2 centre, float outer, float inner, Color c) {
  Mesh m = Star(centre, outer, inner, c);
  float tip = outer * 0.16f;
  for (int k = 0; k < 5; ++k) {
    float a = (90 + 72.0f * k) * kPi / 180;
    // The circle centre is pulled in by slightly more than its own radius, so it ends just inside
    // the star's outer radius. With outer = 0.25 the tip radius is 0.04, the centre lies at 0.206
    // and the circle reaches 0.246.
    m.Add(Circle(centre + Vec2{std::cos(a), std::sin(a)} * (outer - tip * 1.1f), tip, c, 12));
  }
  return m;
}

// A glossy gold star: rim, body, lit upper half, shine.
Mesh GoldStar(float r) {
  // The measures are all fractions of r, so the star on a tile and the smaller flying one keep the
  // same proportions. The order is back to front: the outline star is the largest, and what the
  // gold one leaves uncovered is the rim.
  Mesh m = SoftStar({0, 0}, r, r * 0.56f, kStarOutline);
  m.Add(SoftStar({0, 0}, r * 0.82f, r * 0.46f, kGold));
  // The gradient replaces the flat colour passed to SoftStar and runs to zero alpha, so the lit
  // half melts into the gold without an edge.
  m.Add(Gradient(SoftStar({0, r * 0.05f}, r * 0.66f, r * 0.37f, kStarLight), kStarLight,
                 WithAlpha(kStarLight, 0)));
  m.Add(RotatedEllipse({-r * 0.24f, r * 0.3f}, {r * 0.13f, r * 0.07f}, 35, {1, 1, 1, 0.85f}, 14));
  m.Add(Circle({r * 0.02f, r * 0.42f}, r * 0.04f, {1, 1, 1, 0.8f}, 8));
  return m;
}

// A four-pointed sparkle.
Mesh Sparkle(Vec2 centre, float r, Color c) {
  Mesh m;
  const Vec2 tips[4] = {{0, r}, {r, 0}, {0, -r}, {-r, 0}};
  float w = r * 0.22f;
  // Waist point k lies between tip k and tip k + 1, going clockwise from the top. The two
  // triangles per step therefore share an edge, and the modulo joins the last waist to the first
  // tip.
  const Vec2 waist[4] = {{w, w}, {w, -w}, {-w, -w}, {-w, w}};
  for (int k = 0; k < 4; ++k) {
    m.Triangle(centre, centre + tips[k], centre + waist[k], c);
    m.Triangle(centre, centre + waist[k], centre + tips[(k + 1) % 4], c);
  }
  m.UpdateBounds();
  return m;
}

// Adds one named child with a picture and returns it, so the caller can hide it or hang further
// children on it. The sequence of calls on one parent decides the child indices.
Object& Sprited(Object& parent, std::string name, Mesh mesh, int sortingOrder, Vec2 pos = {}) {
  Object& o = kit::Node(parent, std::move(name), pos);
  kit::Picture(o, std::move(mesh), {}, sortingOrder);
  return o;
}

// ---- tile ---------------------------------------------------------------------------------

constexpr float kFaceSize = 0.94f;

Mesh TileFace() {
  // The full cell in groove colour, so neighbouring tiles read as one block with seams.
  Mesh m = Rect({1, 1}, kTileGroove);
  m.Add(RoundedRect({kFaceSize, kFaceSize}, 0.17f, kTileRim, 8), {0, -0.012f});
  // The rim is moved down and the face up, which makes the rim look like a lower bevel. The rim
  // spans y from -0.482 to 0.458 and the face from -0.422 to 0.458, so 0.06 of rim shows below and
  // none above.
  m.Add(RoundedRectGradient({kFaceSize - 0.03f, kFaceSize - 0.06f}, 0.15f, kTileFaceTop,
                            kTileFaceBottom, 8),
        {0, 0.018f});
  return m;
}

Mesh TileGloss() {
  Mesh m = RoundedRect({kFaceSize - 0.2f, 0.11f}, 0.055f, {1, 1, 1, 0.55f}, 6);
  // The bar is built around the origin and its vertices are moved by hand, which leaves the stored
  // bounds behind until UpdateBounds runs at the end.
  for (auto& v : m.triangles) v.p = v.p + Vec2{0, 0.33f};
  m.Add(Circle({-0.33f, 0.335f}, 0.035f, {1, 1, 1, 0.7f}, 10));
  m.UpdateBounds();
  return m;
}

Mesh TileMark() {
  Mesh m = Circle({0, 0}, 0.36f, WithAlpha(kWhite, 0.22f), 40);
  // The white ring ends at 0.38, exactly where the rim-coloured one starts, so the two translucent
  // bands sit side by side and do not darken each other.
  m.Add(Ring({0, 0}, 0.3f, 0.38f, WithAlpha(kWhite, 0.8f), 40));
  m.Add(Ring({0, 0}, 0.38f, 0.41f, WithAlpha(kTileRim, 0.9f), 40));
  return m;
}

// A paw print where a star was collected: a shape, not a shade, tells the tile is done.
Mesh PawPrint() {
  // One translucent colour works here because the pad and the four toes do not overlap; a part
  // moved onto another would show a darker patch.
  const Color c = WithAlpha(kTileRim, 0.85f);
  Mesh m = Ellipse({0, -0.07f}, {0.13f, 0.105f}, c, 28);
  for (Vec2 toe :
       {Vec2{-0.145f, 0.07f}, Vec2{-0.055f, 0.15f}, Vec2{0.055f, 0.15f}, Vec2{0.145f, 0.07f}})
    m.Add(Ellipse(toe, {0.048f, 0.058f}, c, 16));
  return m;
}

Mesh StarShadow() {
  return Ellipse({0.02f, -0.23f}, {0.2f, 0.05f}, WithAlpha(kInk, 0.16f), 24);
}

// The sides: the square's bottom and right edges swept by the depth vector.
Mesh TileBottom() {
  const float ex = kTileDepth.x, ey = kTileDepth.y;
  // The top edge of this face is the tile's bottom edge, and the lower one is the same edge moved
  // by (0.1, -0.18): c is (0.6, -0.68) and d is (-0.4, -0.68).
  Vec2 a{-0.5f, -0.5f}, b{0.5f, -0.5f}, c{0.5f + ex, -0.5f - ey}, d{-0.5f + ex, -0.5f - ey};
  Mesh m;
  m.Triangle(a, b, c, kTileFront, kTileFront, kTileFrontDark);
  m.Triangle(a, c, d, kTileFront, kTileFrontDark, kTileFrontDark);
  // A lit lip just under the top edge and a crisp dark foot.
  const float lip = 0.025f, foot = 0.02f;
  // The strip's lower edge slides sideways in the ratio ex / ey, about 0.014 for a drop of 0.025,
  // so its ends follow the slanted sides and do not stick out of the face. The foot uses the same
  // ratio going up.
  Vec2 ls{ex * lip / ey, -lip};
  m.Triangle(a, b, b + ls, WithAlpha(kTileSeam, 0.7f));
  m.Triangle(a, b + ls, a + ls, WithAlpha(kTileSeam, 0.7f));
  Vec2 fs{-ex * foot / ey, foot};
  Color dark = Mix(kTileFrontDark, kInk, 0.35f);
  m.Triangle(d, c, c + fs, dark);
  m.Triangle(d, c + fs, d + fs, dark);
  m.UpdateBounds();
  return m;
}

Mesh TileRight() {
  const float ex = kTileDepth.x, ey = kTileDepth.y;
  // The edge from b to c is the same one TileBottom ends on, (0.5, -0.5) to (0.6, -0.68), so the
  // two faces meet without a gap. Change the depth only through kTileDepth, which both read.
  Vec2 a{0.5f, 0.5f}, b{0.5f, -0.5f}, c{0.5f + ex, -0.5f - ey}, d{0.5f + ex, 0.5f - ey};
  Mesh m;
  m.Triangle(a, b, c, kTileSide);
  m.Triangle(a, c, d, kTileSide);
  // Light grazing the face's near edge.
  Color lit = WithAlpha(kTileSeam, 0.45f);
  // The lit band covers the first 22 percent of the depth and runs along the slant, so it stays
  // inside the side face.
  Vec2 w = Vec2{ex, -ey} * 0.22f;
  m.Triangle(a, b, b + w, lit);
  m.Triangle(a, b + w, a + w, lit);
  m.UpdateBounds();
  return m;
}

// The block's soft shadow on the ground: each side piece swept once more, fading outward.
Mesh SideShadow(bool bottom) {
  const float ex = kTileDepth.x, ey = kTileDepth.y;
  Color near = WithAlpha(kInk, 0.2f), far = WithAlpha(kInk, 0);
  Vec2 e{ex, -ey};
  // Both variants share b, the lower right corner. Their shadows start at the outer edge of the
  // side piece and end one more depth step out, so they meet along the line from (0.6, -0.68) to
  // (0.7, -0.86).
  Vec2 a = bottom ? Vec2{-0.5f, -0.5f} : Vec2{0.5f, 0.5f}, b{0.5f, -0.5f};
  Mesh m;
  m.Triangle(a + e, b + e, b + e * 2, near, near, far);
  m.Triangle(a + e, b + e * 2, a + e * 2, near, far, far);
  m.UpdateBounds();
  return m;
}

Mesh TileCorner() {
  const float ex = kTileDepth.x, ey = kTileDepth.y;
  // Inset from both ends so the stroke stays on the two faces it lights.
  Vec2 top{0.5f, -0.5f}, along{ex, -ey};
  // On the slanted edge shared by TileBottom and TileRight, from a tenth to nine tenths of its
  // length.
  return Line(top + along * 0.1f, top + along * 0.9f, 0.018f, WithAlpha(kTileSeam, 0.85f));
}

Mesh TileJoint() {
  // Occlusion on this tile's right face, fading down from the neighbour's overhanging edge.
  const float ex = kTileDepth.x, ey = kTileDepth.y;
  Color dark = WithAlpha(kInk, 0.28f), clear = WithAlpha(kInk, 0);
  // This is the top edge of the right face, (0.5, 0.5) to (0.6, 0.32). The up-right neighbour's
  // bottom face has its slanted left edge on exactly these points, so the shade starts where the
  // two pieces touch.
  Vec2 a{0.5f, 0.5f}, b{0.5f + ex, 0.5f - ey};
  Mesh m;
  m.Triangle(a, b, b + Vec2{0, -0.14f}, dark, dark, clear);
  m.Triangle(a, b + Vec2{0, -0.14f}, a + Vec2{0, -0.14f}, dark, clear, clear);
  m.UpdateBounds();
  return m;
}

// ---- pet ----------------------------------------------------------------------------------

constexpr float kFeetY = -0.36f;  // the pet's feet below its cell centre

// Collects parts in two passes so the silhouette gets one continuous outline.
struct Figure {
  Mesh outline, fill, detail;
  static constexpr float kLine = 0.028f;
  void Blob(Vec2 centre, Vec2 radii, Color c, float degrees = 0) {
    // The grown copy goes to a separate layer below the fills. Where two blobs overlap, the fill
    // of one hides the outline of the other, so only the outer border of kLine width remains.
    // Parts put straight into detail get no outline.
    outline.Add(RotatedEllipse(centre, radii + Vec2{kLine, kLine}, degrees, kFurOutline, 36));
    fill.Add(RotatedEllipse(centre, radii, degrees, c, 36));
  }
  Mesh Done() const {
    Mesh m = outline;
    m.Add(fill);
    m.Add(detail);
    return m;
  }
};

// What the three animal builders hand to MakeLook. Coordinates have their origin at the feet, and
// the eye positions travel along with the body so that the lids land exactly on the painted eyes.
struct Look {
  const char* name;
  Color lidLeft, lidRight;  // the colour under each eye
  Mesh body;
  Vec2 eyeL, eyeR;
  Vec2 eyeRadii;
};

// Eyes, shine, blush, nose and a small smile.
void Face(Figure& f, Vec2 eyeL, Vec2 eyeR, Vec2 eyeRadii, float blushY, float blushX, Vec2 nose,
          Color noseColour) {
  // The shine offsets are the same for both eyes, not mirrored, so the light seems to come from
  // one side. They scale with eyeRadii and follow a change of eye size.
  for (Vec2 e : {eyeL, eyeR}) {
    f.detail.Add(Ellipse(e, eyeRadii, kEye, 24));
    f.detail.Add(
        Circle(e + Vec2{-eyeRadii.x * 0.3f, eyeRadii.y * 0.38f}, eyeRadii.x * 0.42f, kWhite, 14));
    f.detail.Add(
        Circle(e + Vec2{eyeRadii.x * 0.35f, -eyeRadii.y * 0.35f}, eyeRadii.x * 0.2f, kWhite, 10));
  }
  f.detail.Add(Ellipse({-blushX, blushY}, {0.065f, 0.035f}, kBlush, 20));
  f.detail.Add(Ellipse({blushX, blushY}, {0.065f, 0.035f}, kBlush, 20));
  f.detail.Add(Ellipse(nose, {0.035f, 0.024f}, noseColour, 16));
  float r = 0.032f;
  // The mouth is two lower arcs side by side, centred r to the left and right of the nose. Their
  // inner ends stop about 0.004 apart, and the round caps, 0.007 in radius, close that gap.
  f.detail.Add(Arc(nose + Vec2{-r, -0.022f}, r, 200, 340, 0.014f, kFurOutline));
  f.detail.Add(Arc(nose + Vec2{r, -0.022f}, r, 200, 340, 0.014f, kFurOutline));
}

Look Hamster() {
  Figure f;
  f.Blob({-0.21f, 0.66f}, {0.085f, 0.08f}, kHamsterFur);
  f.Blob({0.21f, 0.66f}, {0.085f, 0.08f}, kHamsterFur);
  f.Blob({0, 0.36f}, {0.37f, 0.34f}, kHamsterFur);
  f.Blob({-0.15f, 0.02f}, {0.09f, 0.045f}, kHamsterBelly);
  f.Blob({0.15f, 0.02f}, {0.09f, 0.045f}, kHamsterBelly);
  f.detail.Add(Ellipse({-0.21f, 0.66f}, {0.045f, 0.042f}, kRabbitInner, 16));
  f.detail.Add(Ellipse({0.21f, 0.66f}, {0.045f, 0.042f}, kRabbitInner, 16));
  // This ellipse and the next are opaque and of one colour, so they merge into a single pale patch
  // over belly and cheeks. They must come before Face, which paints on top of them.
  f.detail.Add(Ellipse({0, 0.25f}, {0.25f, 0.21f}, kHamsterBelly, 32));
  f.detail.Add(Ellipse({0, 0.34f}, {0.3f, 0.16f}, kHamsterBelly, 32));
  // A darker stripe on the crown, as hamsters have.
  f.detail.Add(Ellipse({0, 0.62f}, {0.06f, 0.055f}, Mix(kHamsterFur, kFurOutline, 0.25f), 16));
  Vec2 eyeL{-0.13f, 0.43f}, eyeR{0.13f, 0.43f}, eye{0.058f, 0.07f};
  Face(f, eyeL, eyeR, eye, 0.33f, 0.22f, {0, 0.36f}, kPink);
  // Little paws held at the chest.
  for (float x : {-0.1f, 0.1f}) {
    // Details have no outline of their own, so a larger dark ellipse below a smaller light one
    // gives the paw its rim.
    f.detail.Add(Ellipse({x, 0.19f}, {0.048f, 0.036f}, WithAlpha(kFurOutline, 0.7f), 16));
    f.detail.Add(Ellipse({x, 0.193f}, {0.034f, 0.023f}, Rgb(0xffd3bd), 16));
  }
  return {"Hamster", kHamsterBelly, kHamsterBelly, f.Done(), eyeL, eyeR, eye};
}

Look Puppy() {
  Figure f;
  // The same colour is returned as the right lid's, because this patch lies behind the right eye;
  // a lid in the plain fur colour would show as a pale spot during a blink.
  Color patch = Rgb(0xf1c79e);
  f.Blob({0.24f, 0.16f}, {0.07f, 0.04f}, kPuppyFur, 40);  // tail
  f.Blob({0, 0.17f}, {0.25f, 0.18f}, kPuppyFur);
  f.Blob({-0.13f, 0.02f}, {0.08f, 0.045f}, kPuppyFur);
  f.Blob({0.13f, 0.02f}, {0.08f, 0.045f}, kPuppyFur);
  f.Blob({0, 0.49f}, {0.34f, 0.29f}, kPuppyFur);
  // The ears follow the head so that they hang over it. The opposite tilts bring their tops in
  // towards the crown and spread the lower ends outward.
  f.Blob({-0.32f, 0.48f}, {0.09f, 0.19f}, kPuppyEar, -18);
  f.Blob({0.32f, 0.48f}, {0.09f, 0.19f}, kPuppyEar, 18);
  f.detail.Add(Ellipse({0.14f, 0.5f}, {0.11f, 0.1f}, patch, 24));
  f.detail.Add(Ellipse({0, 0.36f}, {0.14f, 0.09f}, kWhite, 24));
  f.detail.Add(Ellipse({0.0f, 0.31f}, {0.04f, 0.035f}, kPink, 14));  // tongue
  f.detail.Add(Ellipse({0, 0.14f}, {0.15f, 0.1f}, kWhite, 24));
  f.detail.Add(Ellipse({0, 0.67f}, {0.1f, 0.05f}, WithAlpha(kWhite, 0.6f), 16));
  Vec2 eyeL{-0.13f, 0.49f}, eyeR{0.13f, 0.49f}, eye{0.055f, 0.068f};
  Face(f, eyeL, eyeR, eye, 0.38f, 0.21f, {0, 0.4f}, kEye);
  return {"Cun", kPuppyFur, patch, f.Done(), eyeL, eyeR, eye};
}

Look Rabbit() {
  Figure f;
  // The ears come first so that the head's fill covers their lower ends.
  f.Blob({-0.11f, 0.76f}, {0.065f, 0.19f}, kRabbitFur, 8);
  f.Blob({0.11f, 0.76f}, {0.065f, 0.19f}, kRabbitFur, -8);
  f.Blob({0, 0.16f}, {0.24f, 0.17f}, kRabbitFur);
  f.Blob({-0.12f, 0.02f}, {0.085f, 0.045f}, kRabbitFur);
  f.Blob({0.12f, 0.02f}, {0.085f, 0.045f}, kRabbitFur);
  f.Blob({0, 0.45f}, {0.31f, 0.27f}, kRabbitFur);
  f.detail.Add(RotatedEllipse({-0.11f, 0.77f}, {0.03f, 0.14f}, 8, kRabbitInner, 20));
  f.detail.Add(RotatedEllipse({0.11f, 0.77f}, {0.03f, 0.14f}, -8, kRabbitInner, 20));
  f.detail.Add(Ellipse({0, 0.14f}, {0.14f, 0.1f}, kWhite, 24));
  // Two front teeth under the nose.
  f.detail.Add(RoundedRect({0.05f, 0.045f}, 0.012f, kFurOutline), {0, 0.335f});
  // The dark plate is 0.05 wide and the teeth cover 0.003 to 0.019 on either side of the middle,
  // which leaves lines of 0.006 at both edges and between them.
  f.detail.Add(RoundedRect({0.016f, 0.03f}, 0.006f, kWhite), {-0.011f, 0.338f});
  f.detail.Add(RoundedRect({0.016f, 0.03f}, 0.006f, kWhite), {0.011f, 0.338f});
  Vec2 eyeL{-0.12f, 0.46f}, eyeR{0.12f, 0.46f}, eye{0.055f, 0.068f};
  Face(f, eyeL, eyeR, eye, 0.37f, 0.2f, {0, 0.39f}, kPink);
  return {"Tho", kRabbitFur, kRabbitFur, f.Done(), eyeL, eyeR, eye};
}

// A closed eye: fur over the eye and a happy lash curve.
Mesh Lid(Vec2 eye, Vec2 radii, Color fur) {
  // Slightly larger than the eye in both radii, so no dark edge of the open eye shows around the
  // lid.
  Mesh m = Ellipse(eye, radii + Vec2{0.012f, 0.012f}, fur, 24);
  m.Add(Arc(eye + Vec2{0, radii.y * 0.35f}, radii.x * 1.05f, 200, 340, 0.02f, kEye));
  return m;
}

// One pose of the rig; every clip keys all of it so a reaction cut short leaves nothing behind.
struct Pose {
  // Time in the clip. The remaining fields default to the rest pose, so an entry such as {0.55f}
  // means back at rest by then. y is an offset from the feet line, not a position.
  float t;
  float y = 0, sx = 1, sy = 1, rot = 0, shadow = 1;
};

AnimClip PoseClip(std::string name, float length, bool loop, const std::vector<Pose>& poses,
                  std::vector<AnimKey> lids = {{0, 0}}) {
  AnimClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  // A one-shot clip hands over to the clip named idle, so an animator using these clips must
  // contain one.
  c.next = loop ? "" : "idle";
  auto track = [&](std::string path, P prop, auto value) {
    AnimTrack tr{std::move(path), prop, {}};
    for (const Pose& p : poses) tr.keys.push_back({p.t, value(p)});
    c.tracks.push_back(std::move(tr));
  };
  // The track sets the position itself, so the resting height has to be added to the offset. At
  // the top of the hop, 0.36 + kFeetY = 0 puts the feet level with the cell centre. The shadow
  // gets a scale track only and stays on the ground.
  track("Body", P::PosY, [](const Pose& p) { return kFeetY + p.y; });
  track("Body", P::ScaleX, [](const Pose& p) { return p.sx; });
  track("Body", P::ScaleY, [](const Pose& p) { return p.sy; });
  track("Body", P::Rotation, [](const Pose& p) { return p.rot; });
  track("Shadow", P::Scale, [](const Pose& p) { return p.shadow; });
  // The first track takes a copy and the second the original; swapping the two would leave one eye
  // without keys. With the default single zero key both lids are hidden, which also clears a blink
  // that was interrupted.
  c.tracks.push_back({"Body/LidL", P::Shown, lids});
  c.tracks.push_back({"Body/LidR", P::Shown, std::move(lids)});
  return c;
}

void AddPetClips(Animator& a) {
  a.clips = {
      PoseClip("idle", 1.6f, true, {{0.0f}, {0.8f, 0, 0.985f, 1.035f}, {1.6f}}),
      // A happy hop: crouch, leap, land soft.
      PoseClip("dong", 0.55f, false,
               {{0.0f, 0, 1.1f, 0.88f},
                {0.08f, 0.06f, 0.92f, 1.12f, 0, 0.9f},
                {0.26f, 0.36f, 0.97f, 1.04f, 0, 0.6f},
                {0.42f, 0, 1.12f, 0.86f},
                {0.55f}}),
      PoseClip("nhun", 0.4f, false,
               {{0.0f},
                {0.1f, 0, 1.18f, 0.8f},
                {0.22f, 0.02f, 0.9f, 1.12f},
                {0.32f, 0, 1.04f, 0.96f},
                {0.4f}}),
      // A wiggle with a little hop.
      PoseClip("dong2", 0.5f, false,
               {{0.0f},
                {0.08f, 0.05f, 1, 1, 14, 0.92f},
                {0.2f, 0.1f, 1, 1, -14, 0.85f},
                {0.32f, 0.06f, 1, 1, 10, 0.9f},
                {0.42f, 0, 1, 1, -5},
                {0.5f}}),
      PoseClip("chopMat", 0.35f, false, {{0.0f}, {0.12f, 0, 1.02f, 0.97f}, {0.35f}},
               {{0, 0}, {0.04f, 1}, {0.22f, 0}}),
  };
  // Trigger and clip share one name. A new reaction has to be added both to the clips above and to
  // this list, or no trigger leads to it.
  for (const char* t : {"dong", "nhun", "dong2", "chopMat"})
    a.transitions.push_back({"", t, "", 0, t});
  a.entry = "idle";
}

std::unique_ptr<Object> MakeLook(Look look) {
  auto parent = std::make_unique<Object>(look.name);
  // The animator sits on this node, so the track paths Body, Shadow and Body/LidL are resolved
  // from here. Renaming one of these children cuts its tracks off.
  Object& rig = parent->AddChild("Rig");
  // A sibling of the body, not its child, so the hop, squash and tilt of the body do not carry the
  // shadow along.
  Sprited(rig, "Shadow", Ellipse({0, 0}, {0.3f, 0.075f}, WithAlpha(kInk, 0.22f), 32),
          order::kPetShadow, {0, kFeetY});
  Object& body = Sprited(rig, "Body", std::move(look.body), order::kPet, {0, kFeetY});
  Sprited(body, "LidL", Lid(look.eyeL, look.eyeRadii, look.lidLeft), order::kPet).SetActive(false);
  Sprited(body, "LidR", Lid(look.eyeR, look.eyeRadii, look.lidRight), order::kPet).SetActive(false);
  // The rest-pose variant matters when looks are swapped: a look switched off in the middle of a
  // reaction goes back to idle and is not found mid-hop when shown again.
  AddPetClips(rig.Add<RestPoseAnimator>());
  return parent;
}

// ---- UI -----------------------------------------------------------------------------------

// One layer of non-overlapping triangles, so a faded arrow fades evenly.
Mesh ArrowImage() {
  // Pointing right, about 100 px long; convex corners rounded, the two notches sharp.
  const std::vector<Vec2> corners = {{-46, -14}, {2, -14}, {2, -36}, {48, 0},
                                     {2, 36},    {2, 14},  {-46, 14}};
  std::vector<Vec2> outline;
  const size_t n = corners.size();
  for (size_t k = 0; k < n; ++k) {
    Vec2 prev = corners[(k + n - 1) % n], cur = corners[k], next = corners[(k + 1) % n];
    Vec2 in = cur - prev, out = next - cur;
    // The cross product of the incoming and outgoing edges tells the corner type on this
    // counter-clockwise outline. At (2, -14) it is 48 * -22 = -1056, a notch, kept as it is. At
    // (2, -36) it is 22 * 46 = 1012, a convex corner to be rounded.
    if (in.x * out.y - in.y * out.x <= 0) {
      outline.push_back(cur);
      continue;
    }
    // The rounding takes this length off both edges of a corner. The tail edge is 28 long and
    // rounded at both ends, so a value above 14 would make its two curves cross.
    const float r = 8;
    Vec2 a = cur - in * (r / in.Length()), b = cur + out * (r / out.Length());
    for (int step = 0; step <= 6; ++step) {
      float t = step / 6.0f;
      // A quadratic curve from a to b with the corner as its control point: it leaves and arrives
      // along the edges, and halfway it passes a/4 + cur/2 + b/4.
      outline.push_back(a * ((1 - t) * (1 - t)) + cur * (2 * t * (1 - t)) + b * (t * t));
    }
  }
  // Fanned from a point that sees the whole outline (inside both the shaft and the head).
  Mesh m;
  const Vec2 hub{8, 0};
  for (size_t k = 0; k < outline.size(); ++k)
    m.Triangle(hub, outline[k], outline[(k + 1) % outline.size()], kWhite);
  // Gradient scales by the stored bounds, so they have to be brought up to date first.
  m.UpdateBounds();
  return Gradient(std::move(m), kWhite, Rgb(0xe4ddff));
}

// Fingertip at the origin, index finger up.
Mesh HandShape() {
  Color line = kInk, skin = kWhite;
  const float w = 5;
  struct Part {
    Vec2 a, b;
    float width;
  };
  // The index finger's end lies at -14 with a cap radius of 14, which puts its skin exactly at the
  // origin. Whoever places the hand thereby places the fingertip.
  const Part fingers[] = {{{0, -14}, {0, -70}, 28},    // index
                          {{27, -68}, {27, -84}, 26},  // folded
                          {{50, -76}, {50, -90}, 24},
                          {{-27, -92}, {-42, -70}, 24}};  // thumb
  Mesh m;
  // The dark, enlarged shapes are laid down together before the cuff and the skin. Drawing finger
  // by finger instead would leave outlines running across the palm.
  for (const Part& p : fingers) m.Add(Capsule(p.a, p.b, p.width + 2 * w, line));
  // The corner radius grows by w along with the half size, which keeps the outline equally thick
  // around the corners.
  m.Add(RoundedRect({88 + 2 * w, 62 + 2 * w}, 28 + w, line), {18, -104});
  m.Add(RoundedRect({62 + 2 * w, 26 + 2 * w}, 8 + w, line), {18, -146});
  m.Add(RoundedRect({62, 26}, 8, kHandCuff), {18, -146});
  m.Add(RoundedRect({88, 62}, 28, skin), {18, -104});
  for (const Part& p : fingers) m.Add(Capsule(p.a, p.b, p.width, skin));
  m.Add(Arc({27, -84}, 12, 200, 330, 3, WithAlpha(line, 0.5f)));
  m.Add(Arc({50, -90}, 11, 200, 330, 3, WithAlpha(line, 0.5f)));
  m.Add(RoundedRect({10, 8}, 4, Rgb(0xffd0dc)), {0, -20});  // nail
  return m;
}

Mesh SwipeTrail(float length) {
  Mesh m;
  Color fill = WithAlpha(kWhite, 0.9f), rim = Rgb(0x5a4a9a, 0.35f);
  const float dash = 24, gap = 14, width = 16;
  // The trail is centred on the origin and points right. The dashes stop 30 short of the end to
  // leave room for the arrowhead. At length 260 they run from -130 to at most 100, which fits six,
  // the last from 60 to 84.
  float start = -length / 2, end = length / 2 - 30;
  // The first pass draws the rim, 6 wider in total, and the second the white on top. The arrowhead
  // grows by half of that in radius, so its border is 3 on each side like that of the dashes.
  for (int pass = 0; pass < 2; ++pass) {
    Color c = pass == 0 ? rim : fill;
    float grow = pass == 0 ? 6 : 0;
    for (float x = start; x + dash <= end; x += dash + gap)
      m.Add(Capsule({x, 0}, {x + dash, 0}, width + grow, c));
    m.Add(RoundedPolygon({{end - 4, -26}, {end + 30, 0}, {end - 4, 26}}, 5 + grow / 2, c));
  }
  return m;
}

// Degrees counter-clockwise from pointing right, in the order up, down, left, right. The names in
// MakeTutorialStep follow the same order and must change with it.
const float kTutorialAngles[] = {90, -90, 180, 0};
constexpr float kTutorialTrail = 260;

// Turns a direction from 1 to 4 into an array index and sends the rest to 3, right, so the lookups
// cannot run past the tables: 2 gives 1, while 0 and 7 both give 3.
int TutorialStepIndex(int direction) {
  return direction >= 1 && direction <= 4 ? direction - 1 : 3;
}

// The point 10 inside the trail's tail, turned with the trail: for up, (-120, 0) becomes (0,
// -120). The moving and the still version share it, so the hand starts where it rests.
Vec2 TutorialStepStart(int direction) {
  return Rotated({-kTutorialTrail / 2 + 10, 0}, kTutorialAngles[TutorialStepIndex(direction)]);
}

}  // namespace

// ---- public builders ----------------------------------------------------------------------

std::unique_ptr<Object> MakeTile() {
  auto tile = std::make_unique<Object>("Tile");
  Object& face = Sprited(*tile, "Face", TileFace(), order::kTileFace);
  Object& label = kit::Node(face, "Label", {0, 0.02f});
  label.Add<Text>("", 0.45f, kInk, TextAlign::Center, true).sortingOrder = order::kTileLabel;

  // The shadow goes into the star's own mesh, below the star, so hiding the node removes both
  // together.
  Mesh starMesh = StarShadow();
  starMesh.Add(GoldStar(0.25f));
  Object& star = Sprited(*tile, "Star", std::move(starMesh), order::kStar);
  star.tag = "Star";
  star.Add<TriggerArea>().radius = kStarContactRadius;

  Sprited(*tile, "Glow", TileGloss(), order::kTileGlow);
  Sprited(*tile, "Mark", TileMark(), order::kTileMark).SetActive(false);
  // Bottom first, then right: this order yields slots 4 and 5.
  for (bool bottom : {true, false}) {
    Object& side = Sprited(*tile, bottom ? "EdgeBottom" : "EdgeRight",
                           bottom ? TileBottom() : TileRight(), order::kTileSide);
    // The ground shadow is a child of the side piece, so it appears and disappears with that piece
    // and needs no switch of its own.
    Sprited(side, "Shadow", SideShadow(bottom), order::kTileShadow);
    side.SetActive(false);
  }
  Sprited(*tile, "CornerLowerRight", TileCorner(), order::kTileSideShade).SetActive(false);
  Sprited(*tile, "Joint", TileJoint(), order::kTileSideShade).SetActive(false);
  // Added last, which makes it slot 8, the value of kCollected. A new part belongs after it, since
  // one inserted earlier would shift the indices that follow.
  Sprited(*tile, "Collected", PawPrint(), order::kTileMark).SetActive(false);
  return tile;
}

std::unique_ptr<Object> MakePet() {
  auto pet = std::make_unique<Object>("Player");
  Object& visual = pet->AddChild("Visual");
  // The order of these three calls is the index LookAnimator takes. The other two looks are
  // switched off at once, so a new pet starts with just one visible.
  visual.AddChild(MakeLook(Hamster()));
  visual.AddChild(MakeLook(Puppy())).SetActive(false);
  visual.AddChild(MakeLook(Rabbit())).SetActive(false);
  return pet;
}

Animator* LookAnimator(Object& pet, int index) {
  // Walks visual, look, rig and passes a null on from any step, so a wrong index or a differently
  // built tree ends in null and not in a crash.
  Object* visual = pet.Child(kPetVisuals);
  Object* look = visual ? visual->Child(index) : nullptr;
  Object* rig = look ? look->Child(0) : nullptr;
  return rig ? rig->Get<Animator>() : nullptr;
}

std::unique_ptr<Object> MakeStarFly() {
  auto fly = std::make_unique<Object>("StarFly");
  Mesh star = GoldStar(0.175f);
  // The sparkles are part of the star's mesh and turn with it when the sprite spins.
  star.Add(Sparkle({0.2f, 0.15f}, 0.07f, WithAlpha(kStarLight, 0.95f)));
  star.Add(Sparkle({-0.19f, -0.13f}, 0.05f, WithAlpha(kWhite, 0.95f)));
  Sprited(*fly, "Sprite", std::move(star), order::kStarFly);
  // Aim points: a burst heads somewhere between the two upper corners, before the rig turns.
  Object& centre = kit::Node(*fly, "trans_Center");
  kit::Node(centre, "tras_R", {0.6f, 0});
  kit::Node(centre, "tras_R_U", {0.6f, 1.0f});
  kit::Node(centre, "tras_L", {-0.6f, 0});
  kit::Node(centre, "tras_L_U", {-0.6f, 1.0f});
  kit::Node(centre, "tras_Target");
  fly->SetActive(false);
  return fly;
}

std::unique_ptr<Object> MakeHintArrow() {
  auto arrow = std::make_unique<Object>("Arrow");
  arrow->rectSize = {100, 80};
  kit::Node(*arrow, "Image", {}, {100, 80}).Add<Sprite>(Share(ArrowImage()));
  // Shown for a moment over the arrow when a swipe against it is refused with motion reduced.
  Object& flash = kit::Node(*arrow, kArrowFlash);
  // 6 larger than the arrow's 100 by 80 area on each side, so the flash frames the picture.
  flash.Add<Sprite>(Share(RoundedRect({112, 92}, 24, {1, 1, 1, 0.55f}, 8)));
  flash.SetActive(false);
  auto& anim = arrow->Add<RestPoseAnimator>();
  AnimClip pulse{"pulse", 0.8f, true, "", {}, {}};
  // Only the image is scaled, so the flash and the root keep their size. The first and last keys
  // are equal, which lets the loop restart without a jump.
  pulse.tracks.push_back({"Image", P::Scale, {{0, 1}, {0.4f, 1.16f}, {0.8f, 1}}});
  anim.clips.push_back(std::move(pulse));
  anim.entry = "pulse";
  return arrow;
}

std::unique_ptr<Object> MakeTutorialStep(int direction) {
  static const char* const kNames[] = {"Step_Up", "Step_Down", "Step_Left", "Step_Right"};
  const int k = TutorialStepIndex(direction);
  const float length = kTutorialTrail;
  Vec2 from = TutorialStepStart(direction);
  // The hand stops at 90 along the trail, 40 before its end. Together with the start at -120 this
  // makes a slide of 210 units.
  Vec2 to = Rotated({length / 2 - 40, 0}, kTutorialAngles[k]);

  auto step = std::make_unique<Object>(kNames[k]);
  Object& trail = kit::Node(*step, "Trail");
  // Only the trail is rotated. The hand and the touch ring stay upright, which is why their
  // positions are turned by calculation instead.
  trail.localRotation = kTutorialAngles[k];
  trail.Add<Sprite>(Share(SwipeTrail(length)));
  Object& touch = kit::Node(*step, "Touch", from);
  touch.Add<Sprite>(Share([] {
    Mesh m = Circle({0, 0}, 30, WithAlpha(kWhite, 0.35f), 32);
    m.Add(Ring({0, 0}, 24, 30, WithAlpha(kWhite, 0.9f), 32));
    return m;
  }()));
  kit::Node(*step, "Hand", from).Add<Sprite>(Share(HandShape()));

  // Press at the start, slide with ease in and out, lift, pause.
  auto& anim = step->Add<Animator>();
  AnimClip swipe{"swipe", 1.6f, true, "", {}, {}};
  auto along = [&](float u) { return from + (to - from) * u; };
  // Both tables are read by the same index, and the loop below counts their seven entries by hand.
  // Progress stays at 0 until 0.25 while the hand presses, then at 1 from 0.95. For an upward
  // swipe, time 0.4 gives y = -120 + 210 * 0.15 = -88.5. The way back to the start at the loop's
  // end is not seen, because the hand's scale is 0 by then.
  const float times[] = {0, 0.25f, 0.4f, 0.6f, 0.8f, 0.95f, 1.6f};
  const float progress[] = {0, 0, 0.15f, 0.55f, 0.9f, 1, 1};
  AnimTrack hx{"Hand", P::PosX, {}}, hy{"Hand", P::PosY, {}};
  for (int n = 0; n < 7; ++n) {
    hx.keys.push_back({times[n], along(progress[n]).x});
    hy.keys.push_back({times[n], along(progress[n]).y});
  }
  // The hand pops in and out by scale: fading a shape drawn in overlapping layers would show
  // its inner outlines.
  swipe.tracks = {hx,
                  hy,
                  {"Hand",
                   P::Scale,
                   {{0, 0},
                    {0.12f, 1.12f},
                    {0.2f, 1},
                    {0.28f, 0.92f},
                    {0.95f, 0.92f},
                    {1.05f, 1.05f},
                    {1.25f, 0},
                    {1.6f, 0}}},
                  {"Touch", P::Scale, {{0, 0.4f}, {0.2f, 0.4f}, {0.45f, 1.3f}, {1.6f, 1.3f}}},
                  {"Touch", P::Opacity, {{0, 0}, {0.2f, 0.9f}, {0.5f, 0}, {1.6f, 0}}}};
  anim.clips.push_back(std::move(swipe));
  anim.entry = "swipe";
  return step;
}

AnimClip StillTutorialStep(int direction) {
  const Vec2 from = TutorialStepStart(direction);
  AnimClip still{"swipe", 1.6f, true, "", {}, {}};
  // One key per track holds the value for the whole clip. The same five properties are set as in
  // the moving swipe, under the same clip name, so it can take that clip's place without leaving
  // one of them unset. The scale 0.92 is the moving hand's pressed size.
  still.tracks = {{"Hand", P::PosX, {{0, from.x}}},
                  {"Hand", P::PosY, {{0, from.y}}},
                  {"Hand", P::Scale, {{0, 0.92f}}},
                  {"Touch", P::Scale, {{0, 0.6f}}},
                  {"Touch", P::Opacity, {{0, 0.9f}}}};
  return still;
}

void AddCameraAndSky(std::vector<std::unique_ptr<Object>>& roots, float cameraSize) {
  auto camera = std::make_unique<Object>("Main Camera");
  camera->localPosition = kBoardCentre;
  auto& cam = camera->Add<Camera>();
  // The same colour as the top of the backdrop, so the two blend where the backdrop does not cover
  // the view.
  cam.background = kSkyTop;
  cam.orthographicSize = cameraSize;
  roots.push_back(std::move(camera));

  auto backdrop = std::make_unique<Object>("Backdrop");
  backdrop->Add<Canvas>().sortingOrder = -1;
  kit::Picture(kit::Node(*backdrop, "Background"), Background({720, 1280}, kSkyTop, kSkyBottom));
  roots.push_back(std::move(backdrop));
}

}  // namespace sp::art
