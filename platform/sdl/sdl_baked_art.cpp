#include "platform/sdl/sdl_baked_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/changed_boxes.h"

namespace sp {
namespace {

// Straight alpha from the premultiplied colours the blend leaves on a transparent surface.
void Unpremultiply(SDL_Surface* s, int w, int h) {
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      if (a == 255) continue;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      auto channel = [&](int shift) {
        return std::min<uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a) << shift;
      };
      row[x] = a << 24 | channel(16) | channel(8) | channel(0);
    }
  }
}

// The smallest rectangle holding every pixel that is not clear (empty when none), and whether
// all of its pixels are opaque.
SDL_Rect Drawn(const SDL_Surface* s, int w, int h, bool& opaque) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
  }
  opaque = x1 >= x0;
  for (int y = y0; opaque && y <= y1; ++y) {
    auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = x0; opaque && x <= x1; ++x) opaque = row[x] >> 24 == 255;
  }
  return x1 >= x0 ? SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : SDL_Rect{0, 0, 0, 0};
}

}  // namespace

bool BakedArt::Key::operator==(const Key& o) const {
  return mesh == o.mesh && std::memcmp(v, o.v, sizeof v) == 0;
}

size_t BakedArt::KeyHash::operator()(const Key& k) const {
  uint64_t h = reinterpret_cast<uintptr_t>(k.mesh) * 0x9e3779b97f4a7c15ull;
  uint32_t bits[12];
  std::memcpy(bits, k.v, sizeof bits);
  for (uint32_t b : bits) h = (h ^ b) * 0x100000001b3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

BakedArt::Piece::~Piece() {
  if (texture) SDL_DestroyTexture(texture);
}

BakedArt::BakedArt(SDL_Renderer* target) : target_(target) {}

BakedArt::~BakedArt() {
  DropAll();
  if (baker_) SDL_DestroyRenderer(baker_);
  if (scratch_) SDL_FreeSurface(scratch_);
}

void BakedArt::SetEnabled(bool on) {
  if (!on) DropAll();
  enabled_ = on;
}

size_t BakedArt::Pieces() const {
  size_t n = 0;
  for (const auto& [key, seen] : placed_) n += seen.piece != nullptr;
  return n;
}

void BakedArt::DropAll() {
  placed_.clear();
  loose_.clear();
  texels_ = 0;
}

bool BakedArt::BeginFrame(float scale) {
  ++frame_;
  bakedThisFrame_ = 0;
  if (scale == scale_) return false;
  DropAll();
  scale_ = scale;
  return true;
}

void BakedArt::EndFrame() {
  if (baker_) SDL_DestroyRenderer(baker_), baker_ = nullptr;
  if (scratch_) SDL_FreeSurface(scratch_), scratch_ = nullptr;
  if (frame_ % 60 != 0) return;
  std::erase_if(placed_,
                [&](const auto& e) { return !e.second.piece && e.second.last + 2 < frame_; });
  std::erase_if(loose_, [&](const auto& e) {
    return e.second.piece.expired() && e.second.last + 2 < frame_;
  });
}

BakedArt::Key BakedArt::MakeKey(const DrawSprite& s, bool placed) const {
  Key k;
  k.mesh = s.mesh.get();
  const float v[] = {s.a, s.b, s.c, s.d, s.tint.r, s.tint.g, s.tint.b, s.tint.a, s.fill};
  std::copy(std::begin(v), std::end(v), k.v);
  if (placed) {
    const float x = s.tx * scale_, y = s.ty * scale_;
    k.v[9] = x - std::floor(x), k.v[10] = y - std::floor(y);
  }
  return k;
}

void BakedArt::Touch(uint64_t& last, uint64_t& before) const {
  if (last != frame_) before = last, last = frame_;
}

BakedArt::Look BakedArt::Place(Piece& p, const DrawSprite& s) {
  p.lastUsed = frame_;
  const int dx = static_cast<int>(std::lround(s.tx * scale_ - p.originX));
  const int dy = static_cast<int>(std::lround(s.ty * scale_ - p.originY));
  return {p.id, p.left + dx, p.top + dy, p.w, p.h, p.texture};
}

BakedArt::Look BakedArt::Find(const DrawList& list, const DrawSprite& s, bool resting) {
  if (!enabled_ || !s.mesh || s.count < 3 || s.count % 3 != 0 ||
      uint64_t{s.first} + s.count > list.vertices.size() || !(scale_ > 0))
    return {};
  const Key placedKey = MakeKey(s, true);
  if (resting) {
    Seen& e = placed_[placedKey];
    Touch(e.last, e.before);
    bool never = false;
    if (!e.piece && !e.unbakeable && Stable(e.before)) Bake(list, s, e, never);
    e.unbakeable = e.unbakeable || never;
    if (e.piece) return Place(*e.piece, s);
  }
  LooseSeen& l = loose_[MakeKey(s, false)];
  Touch(l.last, l.before);
  std::shared_ptr<Piece> p = l.piece.lock();
  if (!p && !resting && !l.unbakeable && Stable(l.before)) {
    Seen& e = placed_[placedKey];
    Touch(e.last, e.before);
    bool never = false;
    if (!e.piece && !e.unbakeable) Bake(list, s, e, never);
    l.unbakeable = e.unbakeable = e.unbakeable || never;
    p = e.piece;
  }
  if (!p) return {};
  if (l.piece.expired()) l.piece = p;
  return Place(*p, s);
}

bool BakedArt::MakeRoom(size_t texels) {
  const auto kept = static_cast<size_t>(kKeptScreens * ScreenTexels());
  if (texels_ + texels <= kept) return true;
  // The pieces used longest ago go first; none drawn in this frame or the last, which this
  // frame may still draw: a screen with more art than fits keeps some sprites as triangles
  // rather than baking the same pieces again every frame.
  std::vector<std::pair<uint64_t, const Key*>> old;
  for (const auto& [key, seen] : placed_)
    if (seen.piece && seen.piece->lastUsed + 1 < frame_)
      old.emplace_back(seen.piece->lastUsed, &key);
  std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, key] : old) {
    if (texels_ + texels <= kept) break;
    Seen& seen = placed_[*key];
    texels_ -= static_cast<size_t>(seen.piece->w) * seen.piece->h;
    seen.piece.reset();
  }
  return texels_ + texels <= kept;
}

bool BakedArt::Bake(const DrawList& list, const DrawSprite& s, Seen& entry, bool& unbakeable) {
  const DrawVertex* v = list.vertices.data() + s.first;
  // In output pixels (the scale is positive, so the bounds scale with the vertices).
  const ScreenArea bounds = VertexArea(v, s.count);
  const float x0 = bounds.x0 * scale_, y0 = bounds.y0 * scale_;
  const float x1 = bounds.x1 * scale_, y1 = bounds.y1 * scale_;
  if (!(x1 - x0 < kMaxSide - 4 && y1 - y0 < kMaxSide - 4)) {  // NaN too
    unbakeable = true;
    return false;
  }
  // A margin of a pixel: the fill may touch the pixel past a bound.
  const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
  const int w = static_cast<int>(std::ceil(x1)) + 2 - left,
            h = static_cast<int>(std::ceil(y1)) + 2 - top;
  const size_t texels = static_cast<size_t>(w) * h;
  if (bakedThisFrame_ + texels > kBakeScreensPerFrame * ScreenTexels() || !MakeRoom(texels))
    return false;

  if (!scratch_ || scratch_->w < w || scratch_->h < h) {
    if (baker_) SDL_DestroyRenderer(baker_), baker_ = nullptr;
    int sw = std::max(w, scratch_ ? scratch_->w : 0), sh = std::max(h, scratch_ ? scratch_->h : 0);
    if (scratch_) SDL_FreeSurface(scratch_);
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
    baker_ = scratch_ ? SDL_CreateSoftwareRenderer(scratch_) : nullptr;
    if (!baker_) {
      unbakeable = true;
      return false;
    }
    SDL_SetRenderDrawBlendMode(baker_, SDL_BLENDMODE_BLEND);
  }
  SDL_Rect area{0, 0, w, h};
  SDL_FillRect(scratch_, &area, 0);
  // The same products the target's renderer forms from the vertices and its scale, moved by
  // whole pixels: the fill rounds them alike.
  xy_.resize(2 * s.count);
  const float dx = static_cast<float>(left), dy = static_cast<float>(top);
  for (uint32_t k = 0; k < s.count; ++k)
    xy_[2 * k] = v[k].x * scale_ - dx, xy_[2 * k + 1] = v[k].y * scale_ - dy;
  SDL_RenderGeometryRaw(baker_, nullptr, xy_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(&v->r), sizeof(DrawVertex), nullptr, 0,
                        static_cast<int>(s.count), nullptr, 0, 0);
  SDL_RenderFlush(baker_);
  Unpremultiply(scratch_, w, h);
  // Kept without the clear border: less to keep and to copy.
  bool opaque = false;
  const SDL_Rect drawn = Drawn(scratch_, w, h, opaque);
  if (drawn.w == 0) {
    unbakeable = true;  // nothing to see; its triangles cost nothing either
    return false;
  }
  SDL_Texture* texture = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, drawn.w, drawn.h);
  const auto* first =
      static_cast<const uint8_t*>(scratch_->pixels) + drawn.y * scratch_->pitch + drawn.x * 4;
  if (!texture || SDL_UpdateTexture(texture, nullptr, first, scratch_->pitch) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    unbakeable = true;
    return false;
  }
  // An opaque piece is copied: the same pixels, without a blend per pixel.
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Drawn at its own size on whole pixels: no filtering.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  auto piece = std::make_shared<Piece>();
  piece->id = nextId_++;
  piece->texture = texture;
  piece->left = left + drawn.x, piece->top = top + drawn.y, piece->w = drawn.w, piece->h = drawn.h;
  piece->originX = s.tx * scale_, piece->originY = s.ty * scale_;
  piece->mesh = s.mesh;
  entry.piece = std::move(piece);
  texels_ += static_cast<size_t>(drawn.w) * drawn.h;
  bakedThisFrame_ += texels;
  return true;
}

}  // namespace sp
