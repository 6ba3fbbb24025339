#pragma once
// What can be drawn: sprites (a mesh tinted by a colour), text, the camera and the UI canvas.
// Objects under a Canvas are UI, positioned in reference pixels from the screen centre (y up);
// all others are world objects seen through the main camera.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh.h"

namespace sp {

class Sprite : public Component {
 public:
  Sprite() = default;
  Sprite(MeshRef m, Color c = {}, int order = 0)
      : mesh(std::move(m)), color(c), sortingOrder(order) {}
  MeshRef mesh;
  Color color;                 // multiplies the mesh's own colours; its alpha is the opacity
  int sortingOrder = 0;        // world sprites: higher draws later
  float fillAmount = 1;        // 0..1: only the left part of the mesh is drawn
  bool raycastTarget = false;  // UI: takes pointer hits over the object's rectSize

  // The vertices this sprite was last drawn with and what made them: BuildDrawList makes them
  // again only when the mesh, the placement, the camera, the colour or the fill changed. They
  // are a function of that key alone, so a copied sprite may keep them.
  struct DrawnVertices {
    struct Key {  // plain floats, compared bit for bit
      Affine matrix;
      float k = 0, centreX = 0, centreY = 0;  // the camera's view; zero on a canvas
      Color color;
      float fill = 0;
    } key;
    MeshRef mesh;  // held, so a freed mesh's address cannot come back as another's
    bool ui = false;
    std::vector<DrawVertex> vertices;
  };
  mutable DrawnVertices drawn;
};

class Text : public Component {
 public:
  Text() = default;
  Text(std::string t, float s, Color c = {}, TextAlign a = TextAlign::Center, bool b = false)
      : text(std::move(t)), size(s), color(c), align(a), bold(b) {}
  std::string text;
  float size = 32;  // line height in local units (reference pixels on the canvas)
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  int sortingOrder = 0;
};

class Camera : public Component {
 public:
  float orthographicSize = 6;  // half the visible height, in world units
  Color background = Rgb(0x000000);
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;  // negative: drawn behind the world, as a backdrop
};

// Screen placement of an object: reference pixels, origin top-left, y down.
struct ScreenPoint {
  Vec2 p;
  float unitsToPixels;  // pixels per local unit at this object (its scale included)
  bool ui;
};

// The main camera: the first shown Camera in scene order; null when none.
Camera* MainCamera(const World& world);
// Where the object's origin appears on the screen.
ScreenPoint ToScreen(const World& world, const Object& o);
// Converts a screen point (top-left origin) to world units through the main camera.
Vec2 ScreenToWorld(const World& world, Vec2 screenTopLeft);

// Fills `out` with everything shown, in drawing order.
void BuildDrawList(const World& world, DrawList& out);

// A copy of everything BuildDrawList reads from a world: the shown tree, the transforms of
// shown objects, the camera and the looks of what is drawn. While it is unchanged the draw
// list would be the same, so a window at rest need not build one every frame.
class DrawInputs {
 public:
  // Compares the world with the copy and takes a new copy; true when anything differed.
  bool Changed(const World& world);

 private:
  std::vector<uint32_t> words_, next_;
  std::vector<MeshRef> meshes_;
  std::vector<std::string> texts_;
};

}  // namespace sp
