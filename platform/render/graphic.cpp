#include "platform/render/graphic.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/world.h"

namespace sp {

namespace {

const Canvas* CanvasOf(const Object& o) {
  for (const Object* p = &o; p; p = p->Parent())
    if (auto* c = p->Get<Canvas>()) return c;
  return nullptr;
}

struct View {
  float k;      // pixels per world unit
  Vec2 centre;  // world point at the screen centre
};

View CameraView(const World& w) {
  Camera* cam = MainCamera(w);
  if (!cam) return {kScreenHeight / 2.0f / 6.0f, {0, 0}};
  Vec3 p = cam->object().WorldPosition();
  return {kScreenHeight / 2.0f / std::max(cam->orthographicSize, 1e-3f), {p.x, p.y}};
}

// World (or canvas) point to screen, top-left origin.
Vec2 Project(Vec2 p, bool ui, const View& v) {
  if (ui) return {kScreenWidth / 2.0f + p.x, kScreenHeight / 2.0f - p.y};
  return {kScreenWidth / 2.0f + (p.x - v.centre.x) * v.k,
          kScreenHeight / 2.0f - (p.y - v.centre.y) * v.k};
}

// lround(clamp(f, 0, 1) * 255), inline: it runs four times for every vertex of every frame.
uint8_t Byte(float f) {
  float x = std::clamp(f, 0.0f, 1.0f) * 255.0f;
  if (!(x >= 0.0f)) return static_cast<uint8_t>(std::lround(x));  // NaN
  int whole = static_cast<int>(x);
  return static_cast<uint8_t>(x - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

struct Item {
  int layer;  // 0 world; canvases by their order, behind (negative) or in front
  int order;  // sorting order inside the layer
  int index;  // scene order
  const Component* c;
  const Sprite* sprite;  // null for a text
};

// What can be drawn, in scene order, found again only when the tree changed; orders and
// looks are plain fields, read every frame.
struct Drawable {
  const Component* c;
  const Sprite* sprite;  // null for a text
  const Canvas* canvas;  // null for a world object
};

const std::vector<Drawable>& Drawables(const World& world) {
  static thread_local std::vector<Drawable> drawables;
  static thread_local uint64_t version = 0;
  if (version != world.StructureVersion()) {
    drawables.clear();
    world.ForEachShown([&](Object& o) {
      const Canvas* canvas = nullptr;
      bool looked = false;
      for (auto& c : o.Components()) {
        auto* s = dynamic_cast<const Sprite*>(c.get());
        if (!(s || dynamic_cast<const Text*>(c.get())) || !c->Enabled()) continue;
        if (!looked) canvas = CanvasOf(o), looked = true;
        drawables.push_back({c.get(), s, canvas});
      }
    });
    version = world.StructureVersion();
  }
  return drawables;
}

// Clips a triangle to x <= limit (Sutherland-Hodgman against one edge); up to two triangles.
int ClipTriangle(const MeshVertex in[3], float limit, MeshVertex out[6]) {
  MeshVertex poly[4];
  int n = 0;
  for (int k = 0; k < 3; ++k) {
    const MeshVertex& a = in[k];
    const MeshVertex& b = in[(k + 1) % 3];
    bool ain = a.p.x <= limit, bin = b.p.x <= limit;
    if (ain) poly[n++] = a;
    if (ain != bin && n < 4) {
      float t = (limit - a.p.x) / (b.p.x - a.p.x);
      Color c{a.c.r + (b.c.r - a.c.r) * t, a.c.g + (b.c.g - a.c.g) * t, a.c.b + (b.c.b - a.c.b) * t,
              a.c.a + (b.c.a - a.c.a) * t};
      poly[n++] = {{limit, a.p.y + (b.p.y - a.p.y) * t}, c};
    }
  }
  if (n < 3) return 0;
  out[0] = poly[0], out[1] = poly[1], out[2] = poly[2];
  if (n == 3) return 3;
  out[3] = poly[0], out[4] = poly[2], out[5] = poly[3];
  return 6;
}

// The sprite's vertices on the screen, made again only when what they are made from changed.
const std::vector<DrawVertex>& SpriteVertices(const Sprite& s, const Affine& m, bool ui,
                                              const View& view) {
  Sprite::DrawnVertices& drawn = s.drawn;
  const Sprite::DrawnVertices::Key key{
      m, ui ? 0 : view.k, ui ? 0 : view.centre.x, ui ? 0 : view.centre.y, s.color, s.fillAmount};
  static_assert(sizeof key == 14 * sizeof(float));
  if (drawn.mesh && drawn.mesh == s.mesh && drawn.ui == ui &&
      std::memcmp(&drawn.key, &key, sizeof key) == 0)
    return drawn.vertices;
  drawn.key = key, drawn.mesh = s.mesh, drawn.ui = ui;
  std::vector<DrawVertex>& out = drawn.vertices;
  const Mesh& mesh = *s.mesh;
  float limit = mesh.min.x + (mesh.max.x - mesh.min.x) * s.fillAmount;
  bool clip = s.fillAmount < 1;
  out.clear();
  out.reserve(mesh.triangles.size());
  MeshVertex clipped[6];
  // Meshes repeat a few colours over many vertices: convert each run once.
  Color lastColour;
  bool converted = false;
  uint8_t rgba[4] = {};
  for (size_t k = 0; k + 2 < mesh.triangles.size(); k += 3) {
    const MeshVertex* tri = &mesh.triangles[k];
    int n = 3;
    if (clip) {
      n = ClipTriangle(tri, limit, clipped);
      tri = clipped;
    }
    for (int v = 0; v < n; ++v) {
      Vec2 p = Project(m.Apply(tri[v].p), ui, view);
      const Color& c = tri[v].c;
      if (!converted || !(c == lastColour)) {
        lastColour = c, converted = true;
        rgba[0] = Byte(c.r * s.color.r), rgba[1] = Byte(c.g * s.color.g);
        rgba[2] = Byte(c.b * s.color.b), rgba[3] = Byte(c.a * s.color.a);
      }
      out.push_back({p.x, p.y, rgba[0], rgba[1], rgba[2], rgba[3]});
    }
  }
  return out;
}

}  // namespace

Camera* MainCamera(const World& world) {
  // Asked several times a frame; looked for again only when the tree changed.
  static thread_local Camera* found = nullptr;
  static thread_local uint64_t version = 0;
  if (version == world.StructureVersion()) return found;
  found = nullptr;
  world.ForEachShown([&](Object& o) {
    if (found) return;
    if (auto* c = o.Get<Camera>(); c && c->Enabled()) found = c;
  });
  version = world.StructureVersion();
  return found;
}

ScreenPoint ToScreen(const World& world, const Object& o) {
  bool ui = CanvasOf(o) != nullptr;
  // Canvas points ignore the camera; finding it walks the whole scene, and hit tests ask per
  // object.
  View v = ui ? View{1, {0, 0}} : CameraView(world);
  Affine m = o.WorldMatrix();
  Vec2 p = Project({m.tx, m.ty}, ui, v);
  float scale = std::sqrt(m.a * m.a + m.b * m.b);
  return {p, (ui ? 1.0f : v.k) * scale, ui};
}

Vec2 ScreenToWorld(const World& world, Vec2 s) {
  View v = CameraView(world);
  return {v.centre.x + (s.x - kScreenWidth / 2.0f) / v.k,
          v.centre.y + (kScreenHeight / 2.0f - s.y) / v.k};
}

// The colour of a canvas sprite that covers the whole screen in one colour, with its tint; none
// for any other sprite (smaller, clipped, shaded, or in the world).
std::optional<Color> PlainScreenLayer(const Sprite& s, const Affine& m) {
  const Mesh& mesh = *s.mesh;
  if (s.fillAmount < 1 || mesh.triangles.empty()) return std::nullopt;
  const Vec2 a = Project(m.Apply(mesh.min), true, {}), b = Project(m.Apply(mesh.max), true, {});
  constexpr float kSlack = 0.5f;
  if (std::min(a.x, b.x) > kSlack || std::max(a.x, b.x) < kScreenWidth - kSlack ||
      std::min(a.y, b.y) > kSlack || std::max(a.y, b.y) < kScreenHeight - kSlack)
    return std::nullopt;
  const Color c = mesh.triangles[0].c;
  for (const MeshVertex& v : mesh.triangles)
    if (!(v.c == c)) return std::nullopt;
  return Color{c.r * s.color.r, c.g * s.color.g, c.b * s.color.b, c.a * s.color.a};
}

void BuildDrawList(const World& world, DrawList& out) {
  out.Clear();
  View view = CameraView(world);
  Color bar{0, 0, 0, 1};
  if (Camera* cam = MainCamera(world)) {
    out.clearR = Byte(cam->background.r), out.clearG = Byte(cam->background.g),
    out.clearB = Byte(cam->background.b);
    bar = cam->background;
  }
  const std::vector<Drawable>& drawables = Drawables(world);
  static thread_local std::vector<Item> items;
  items.clear();
  int index = 0;
  for (const Drawable& d : drawables) {
    int order = d.sprite ? d.sprite->sortingOrder : static_cast<const Text*>(d.c)->sortingOrder;
    const Canvas* canvas = d.canvas;
    // Canvases with a negative order sit behind the world (backdrops), the others in front.
    int layer = !canvas                    ? 0
                : canvas->sortingOrder < 0 ? canvas->sortingOrder - 1000
                                           : canvas->sortingOrder + 1000;
    items.push_back({layer, canvas ? 0 : order, index++, d.c, d.sprite});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });

  for (const Item& it : items) {
    const Object& o = it.c->object();
    bool ui = it.layer != 0;  // every canvas layer is UI
    Affine m = o.WorldMatrix();
    if (const Sprite* s = it.sprite) {
      if (!s->mesh || s->color.a <= 0 || s->fillAmount <= 0) continue;
      if (ui && m.b == 0 && m.c == 0)
        if (std::optional<Color> layer = PlainScreenLayer(*s, m)) {
          const float a = std::clamp(layer->a, 0.0f, 1.0f);
          bar = {bar.r + (layer->r - bar.r) * a, bar.g + (layer->g - bar.g) * a,
                 bar.b + (layer->b - bar.b) * a, 1};
        }
      const std::vector<DrawVertex>& vertices = SpriteVertices(*s, m, ui, view);
      if (vertices.empty()) continue;
      // The sprite's placement on the screen, as Project after the world matrix.
      const float k = ui ? 1.0f : view.k;
      const Vec2 origin = Project({m.tx, m.ty}, ui, view);
      out.sprites.push_back({s->mesh, k * m.a, -k * m.b, k * m.c, -k * m.d, origin.x, origin.y,
                             s->color, s->fillAmount, static_cast<uint32_t>(out.vertices.size()),
                             static_cast<uint32_t>(vertices.size())});
      out.AddTriangles(vertices.data(), static_cast<uint32_t>(vertices.size()));
    } else {
      auto* t = static_cast<const Text*>(it.c);
      if (t->text.empty() || t->color.a <= 0) continue;
      Vec2 p = Project({m.tx, m.ty}, ui, view);
      float scale = std::sqrt(m.a * m.a + m.b * m.b) * (ui ? 1.0f : view.k);
      int px = static_cast<int>(std::lround(t->size * scale));
      if (px < 4) continue;
      out.AddText({t->text, p.x, p.y, px, Byte(t->color.r), Byte(t->color.g), Byte(t->color.b),
                   Byte(t->color.a), t->align, t->bold});
    }
  }
  out.barR = Byte(bar.r), out.barG = Byte(bar.g), out.barB = Byte(bar.b);
}

bool DrawInputs::Changed(const World& world) {
  next_.clear();
  auto put = [this](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    next_.push_back(bits);
  };
  auto putColour = [&](const Color& c) { put(c.r), put(c.g), put(c.b), put(c.a); };
  uint64_t version = world.StructureVersion();
  next_.push_back(static_cast<uint32_t>(version)),
      next_.push_back(static_cast<uint32_t>(version >> 32));
  // Every shown object's transform: drawn objects and the camera see through their ancestors.
  world.ForEachShown([&](Object& o) {
    put(o.localPosition.x), put(o.localPosition.y), put(o.localRotation);
    put(o.localScale.x), put(o.localScale.y);
  });
  if (const Camera* cam = MainCamera(world)) put(cam->orthographicSize), putColour(cam->background);
  bool changed = false;
  size_t meshes = 0, texts = 0;
  for (const Drawable& d : Drawables(world)) {
    if (d.canvas) next_.push_back(static_cast<uint32_t>(d.canvas->sortingOrder));
    if (const Sprite* s = d.sprite) {
      putColour(s->color), put(s->fillAmount);
      next_.push_back(static_cast<uint32_t>(s->sortingOrder));
      // Kept by reference, so a freed mesh's address cannot come back as a new mesh's.
      if (meshes == meshes_.size()) meshes_.emplace_back();
      if (meshes_[meshes] != s->mesh) meshes_[meshes] = s->mesh, changed = true;
      ++meshes;
    } else {
      auto* t = static_cast<const Text*>(d.c);
      putColour(t->color), put(t->size);
      next_.push_back(static_cast<uint32_t>(t->sortingOrder));
      next_.push_back(static_cast<uint32_t>(t->align) << 1 | (t->bold ? 1 : 0));
      if (texts == texts_.size()) texts_.emplace_back();
      if (texts_[texts] != t->text) texts_[texts] = t->text, changed = true;
      ++texts;
    }
  }
  meshes_.resize(meshes);
  texts_.resize(texts);
  changed = changed || next_ != words_;
  words_.swap(next_);
  return changed;
}

}  // namespace sp
