/*
 * Turns a draw list into calls on an SDL renderer: runs of triangles, baked pictures of sprites,
 * and text from cached textures. Plan settles how each sprite is drawn this frame and leaves an
 * ordered item list, the looks and the scale as shared state; DrawPlanned or DrawPlannedBoxes then
 * replays that state, so it must be given the list that was just planned. DrawChanges also
 * compares with the previous plan, to repaint the boxes that differ instead of the whole screen.
 * Text goes through a cache, and a miss renders it with one of two fonts opened at creation.
 */
#include "platform/sdl/sdl_draw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "platform/sdl/sdl_font.h"

namespace sp {
namespace {

// Vertices go to SDL_RenderGeometryRaw as they are, with strides, so drawing copies nothing.
static_assert(sizeof(SDL_Color) == 4);
// DrawVertices passes just the address of x and of r with a stride, and SDL reads two floats and
// four colour bytes from there. Reordering these members would draw garbage without an error,
// hence the compile-time checks.
static_assert(offsetof(DrawVertex, y) == offsetof(DrawVertex, x) + sizeof(float));
static_assert(offsetof(DrawVertex, g) == offsetof(DrawVertex, r) + 1 &&
              offsetof(DrawVertex, b) == offsetof(DrawVertex, r) + 2 &&
              offsetof(DrawVertex, a) == offsetof(DrawVertex, r) + 3);

constexpr int kMaxTextPixelSize = kScreenHeight;

// Null on failure, with the reason in `error`; otherwise the caller owns the font and must close
// it before TTF_Quit.
TTF_Font* OpenFont(FontFinder& fonts, const std::string& pattern, std::string& error) {
  std::string file = fonts.Find(pattern, error);
  if (file.empty()) {
    error += "; the game needs fonts-dejavu-core";
    return nullptr;
  }
  // The size is set per text before rendering.
  TTF_Font* font = TTF_OpenFont(file.c_str(), 16);
  if (!font) error = "font " + pattern + ": cannot open " + file + " (" + TTF_GetError() + ")";
  return font;
}

}  // namespace

WarningSink OrStderr(WarningSink warn) {
  if (warn) return warn;
  return [](std::string_view line) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  };
}

// Each failure after TTF_Init undoes what was opened before it. On success the fonts and that one
// TTF_Init pass to the drawer, whose destructor releases them.
std::unique_ptr<SdlDrawer> SdlDrawer::Create(SDL_Renderer* renderer, std::string& error,
                                             WarningSink warn) {
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  FontFinder fonts;
  TTF_Font* regular = OpenFont(fonts, "DejaVu Sans", error);
  // Tried only once the regular font is open, so a null `bold` covers both failures and `error`
  // keeps the message of the font that failed.
  TTF_Font* bold = regular ? OpenFont(fonts, "DejaVu Sans:bold", error) : nullptr;
  if (!bold) {
    if (regular) TTF_CloseFont(regular);
    TTF_Quit();
    return nullptr;
  }
  return std::unique_ptr<SdlDrawer>(new SdlDrawer(renderer, regular, bold, std::move(warn)));
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, TTF_Font* regular, TTF_Font* bold, WarningSink warn)
    : renderer_(renderer),
      regular_(regular),
      bold_(bold),
      warn_(OrStderr(std::move(warn))),
      art_(renderer) {
  SDL_RendererInfo info;
  // DrawPiece reads this to choose how it places rectangles; if the query fails, the renderer is
  // treated as one that does not truncate.
  truncates_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlDrawer::~SdlDrawer() {
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
  TTF_Quit();  // SDL_ttf counts its users
}

void SdlDrawer::SetBaking(bool on) {
  art_.SetEnabled(on);
}

size_t SdlDrawer::SpritesFromPieces() const {
  return static_cast<size_t>(std::count_if(looks_.begin(), looks_.end(),
                                           [](const BakedArt::Look& l) { return l.piece != 0; }));
}

// Counts from the items of the last Plan, so triangles replaced by a piece are left out.
size_t SdlDrawer::VerticesAsTriangles() const {
  size_t n = 0;
  for (const Item& item : items_) n += item.kind == Item::Kind::Triangles ? item.count : 0;
  return n;
}

// Returns true when the whole screen must be redrawn because this frame cannot be matched sprite
// by sprite with the last one. Otherwise lookChanges_ holds the areas to repaint for sprites whose
// look changed.
bool SdlDrawer::Plan(const DrawList& list) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // Pieces are baked at one scale for both axes: a stretched output draws triangles only.
  scale_ = sx > 0 && sx == sy ? sx : 0;
  // Must come before any Find: it advances the frame count that baking relies on and drops the
  // pieces of another scale. With scale 0, Find gives no pieces at all.
  const bool rescaled = art_.BeginFrame(scale_);
  const size_t n = list.sprites.size();
  // Sprites are matched by index, so a different number of them, or a new scale, leaves nothing to
  // compare with.
  const bool comparable = !rescaled && lastPlaced_.size() == n && lastLooks_.size() == n;
  looks_.resize(n);
  lookChanges_.clear();
  for (size_t k = 0; k < n; ++k) {
    const DrawSprite& s = list.sprites[k];
    const bool resting = !comparable || (lastPlaced_[k].mesh == s.mesh.get() &&
                                         lastPlaced_[k].tx == s.tx && lastPlaced_[k].ty == s.ty);
    looks_[k] = art_.Find(list, s, resting);
    // Two looks without a piece compare equal, so a sprite that stays triangles adds no area here,
    // even when it moves.
    if (!comparable || looks_[k] == lastLooks_[k]) continue;
    // Drawn another way than the last frame although its triangles may stand still: where it
    // was, where it is, and its triangles.
    for (const BakedArt::Look* look : {&lastLooks_[k], &looks_[k]})
      if (look->piece) lookChanges_.push_back(AreaOf(*look));
    if (uint64_t{s.first} + s.count <= list.vertices.size() && s.count > 0)
      lookChanges_.push_back(VertexArea(list.vertices.data() + s.first, s.count));
  }
  // Ends baking, not the looks: pieces stay held by the art, so the textures in looks_ remain
  // usable while drawing.
  art_.EndFrame();
  lastLooks_ = looks_;
  lastPlaced_.resize(n);
  for (size_t k = 0; k < n; ++k)
    lastPlaced_[k] = {list.sprites[k].mesh.get(), list.sprites[k].tx, list.sprites[k].ty};

  // The commands in order, a sprite drawn from its piece cutting its command's triangles.
  items_.clear();
  // Runs once through the sprites across all commands, which relies on both being in ascending
  // vertex order.
  size_t next = 0;
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.kind == DrawCommand::Kind::Text) {
      if (cmd.text < list.texts.size()) {
        items_.push_back({Item::Kind::Text, 0, 0, cmd.text});
      } else if (!warnedBadRange_) {
        warnedBadRange_ = true;
        warn_("draw list: text command " + std::to_string(cmd.text) + " past the " +
              std::to_string(list.texts.size()) + " texts");
      }
      continue;
    }
    if (!CheckTriangles(list, cmd)) continue;
    uint32_t at = cmd.first;
    const uint32_t end = cmd.first + cmd.count;
    // A command of vertices 0 to 29 with a baked sprite at 12 of 6 vertices becomes triangles 0 +
    // 12, the piece, then triangles 18 + 12. A sprite without a piece, or not wholly inside the
    // rest of the command, does not move `at`, so its vertices stay in the triangle run.
    for (; next < n && list.sprites[next].first < end; ++next) {
      const DrawSprite& s = list.sprites[next];
      if (!looks_[next].piece || s.first < at || s.first + s.count > end) continue;
      if (s.first > at) items_.push_back({Item::Kind::Triangles, at, s.first - at, 0});
      items_.push_back({Item::Kind::Piece, 0, 0, static_cast<uint32_t>(next)});
      at = s.first + s.count;
    }
    if (end > at) items_.push_back({Item::Kind::Triangles, at, end - at, 0});
  }
  return !comparable;
}

// Converts output pixels back to reference pixels: at scale 2, x 10 and width 20 give 5 to 15.
// Scale 0 is replaced by 1 to avoid dividing by zero.
ScreenArea SdlDrawer::AreaOf(const BakedArt::Look& look) const {
  const float s = scale_ > 0 ? scale_ : 1;
  return {look.x / s, look.y / s, (look.x + look.w) / s, (look.y + look.h) / s};
}

void SdlDrawer::DrawPiece(const BakedArt::Look& look) {
  // SDL's software renderer scales the rectangle to output pixels and truncates it: half a
  // pixel past each whole output pixel lands on it exactly. Other renderers draw the rectangle
  // where it falls, so it goes on the whole pixels themselves.
  const float nudge = truncates_ ? 0.5f : 0.0f;
  // At scale 2, pixel 7 becomes 3.75, which the renderer scales to 7.5 and truncates to 7.
  // Truncation goes towards zero, so a negative pixel is nudged the other way: -3 becomes -3.5 and
  // lands on -3.
  auto at = [&](int px) { return (static_cast<float>(px) + (px < 0 ? -nudge : nudge)) / scale_; };
  SDL_FRect dst{at(look.x), at(look.y), (static_cast<float>(look.w) + nudge) / scale_,
                (static_cast<float>(look.h) + nudge) / scale_};
  SDL_RenderCopyF(renderer_, look.texture, nullptr, &dst);
}

void SdlDrawer::Draw(const DrawList& list) {
  Plan(list);
  DrawPlanned(list);
}

void SdlDrawer::DrawPlanned(const DrawList& list) {
  // The whole window in the bars' colour, then the screen's own area in the clear colour.
  SDL_SetRenderDrawColor(renderer_, list.barR, list.barG, list.barB, 255);
  // SDL_RenderClear ignores the viewport, while the fill with a null rectangle below covers just
  // the viewport; the bars are what remains between them.
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, list.clearR, list.clearG, list.clearB, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  // Triangles without a texture take the renderer's blend mode; pieces and texts carry their own
  // on the texture.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::Kind::Triangles:
        DrawVertices(list.vertices.data() + item.first, item.count);
        break;
      case Item::Kind::Piece:
        DrawPiece(looks_[item.index]);
        break;
      case Item::Kind::Text:
        DrawOneText(list.texts[item.index]);
        break;
    }
  }
  cache_.EndFrame();
}

// Returns the boxes repainted, in reference pixels. The target must still hold the frame drawn
// from `before`, which must also be the list last planned, since looks are compared with that
// plan. With no boxes nothing is drawn and the text cache's frame does not end.
std::vector<ScreenBox> SdlDrawer::DrawChanges(const DrawList& before, const DrawList& after) {
  const ScreenBox whole{0, 0, kScreenWidth, kScreenHeight};
  std::vector<ScreenBox> boxes = {whole};
  if (!Plan(after)) boxes = ChangedBoxes(before, after, lookChanges_);
  if (boxes.size() == 1 && boxes[0] == whole)
    DrawPlanned(after);
  else if (!boxes.empty())
    DrawPlannedBoxes(after, boxes);
  return boxes;
}

void SdlDrawer::DrawPlannedBoxes(const DrawList& list, const std::vector<ScreenBox>& boxes) {
  // The bounding box of every pair of triangles, once: each box then tests four numbers a pair.
  // Triangles go in pairs as a whole frame draws them: the renderer may draw a pair that makes
  // a rectangle as one, and a pair split differently could round differently.
  pairBounds_.clear();
  for (const Item& item : items_) {
    if (item.kind != Item::Kind::Triangles) continue;
    const DrawVertex* v = list.vertices.data() + item.first;
    // The last group of an item may be a single triangle: 15 vertices give groups of 6, 6 and 3.
    for (uint32_t k = 0; k < item.count; k += 6)
      pairBounds_.push_back(VertexArea(v + k, std::min<uint32_t>(6, item.count - k)));
  }
  for (const ScreenBox& box : boxes) {
    SDL_Rect clip{box.x, box.y, box.w, box.h};
    SDL_RenderSetClipRect(renderer_, &clip);
    // The box is first overwritten with the clear colour, so translucent art is not blended again
    // over its own old pixels.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.clearR, list.clearG, list.clearB, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // One reference pixel of slack, as fills may reach slightly past their bounds. A group picked
    // needlessly is cut by the clip, but a missed one would leave a hole.
    const float x0 = static_cast<float>(box.x) - 1, x1 = static_cast<float>(box.x + box.w) + 1;
    const float y0 = static_cast<float>(box.y) - 1, y1 = static_cast<float>(box.y + box.h) + 1;
    // Walks pairBounds_ in the order it was filled, so it restarts for each box and advances for
    // skipped groups too.
    size_t pair = 0;
    for (const Item& item : items_) {
      if (item.kind == Item::Kind::Text) {
        DrawOneText(list.texts[item.index]);
        continue;
      }
      if (item.kind == Item::Kind::Piece) {
        const ScreenArea a = AreaOf(looks_[item.index]);
        if (a.x1 >= x0 && a.x0 <= x1 && a.y1 >= y0 && a.y0 <= y1) DrawPiece(looks_[item.index]);
        continue;
      }
      picked_.clear();
      const DrawVertex* v = list.vertices.data() + item.first;
      for (uint32_t k = 0; k < item.count; k += 6, ++pair) {
        const ScreenArea& b = pairBounds_[pair];
        if (b.x1 >= x0 && b.x0 <= x1 && b.y1 >= y0 && b.y0 <= y1)
          picked_.insert(picked_.end(), v + k, v + k + std::min<uint32_t>(6, item.count - k));
      }
      DrawVertices(picked_.data(), picked_.size());
    }
  }
  // A clip left set would confine later frames to the last box.
  SDL_RenderSetClipRect(renderer_, nullptr);
  cache_.EndFrame();
}

// A command that fails is left out of the plan. The warning flag is shared with bad text commands,
// so only the first bad command of either kind is reported. The sum is widened to 64 bits so that
// it cannot wrap round and pass.
bool SdlDrawer::CheckTriangles(const DrawList& list, const DrawCommand& cmd) {
  if (uint64_t{cmd.first} + cmd.count > list.vertices.size() || cmd.count % 3 != 0) {
    if (!warnedBadRange_) {
      warnedBadRange_ = true;
      warn_("draw list: triangle command of vertices " + std::to_string(cmd.first) + " + " +
            std::to_string(cmd.count) + " does not fit the " +
            std::to_string(list.vertices.size()) + " vertices or is not whole triangles");
    }
    return false;
  }
  return true;
}

void SdlDrawer::DrawVertices(const DrawVertex* v, size_t count) {
  if (count == 0) return;
  SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, sizeof(DrawVertex),
                        reinterpret_cast<const SDL_Color*>(&v->r), sizeof(DrawVertex), nullptr, 0,
                        static_cast<int>(count), nullptr, 0, 0);
}

void SdlDrawer::DrawOneText(const DrawText& t) {
  if (t.text.empty() || t.a == 0) return;
  TextCache::Entry* e = cache_.Find(t.text, t.pixelSize, t.bold);
  if (!e) e = &RenderText(t);
  // A text that could not be rendered has an entry without a texture, and is skipped here without
  // another warning.
  if (!e->texture) return;
  float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
  // t.x is the left edge, centre or right edge according to the alignment, and t.y is the vertical
  // middle: a centred text 80 by 24 at (360, 100) starts at (320, 88).
  float left = t.align == TextAlign::Left     ? t.x
               : t.align == TextAlign::Center ? t.x - w / 2
                                              : t.x - w;
  // Whole pixels keep glyphs sharp and identical wherever the text moves.
  SDL_FRect dst{std::round(left), std::round(t.y - h / 2), w, h};
  // Set before every copy, because the cache key has no colour and one texture serves the same
  // text in different colours.
  SDL_SetTextureColorMod(e->texture, t.r, t.g, t.b);
  SDL_SetTextureAlphaMod(e->texture, t.a);
  SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

// Expects that the cache has no entry for this text, size and weight, and always inserts one.
// Failures are inserted too, with a null texture, so a later hit does not repeat the work.
TextCache::Entry& SdlDrawer::RenderText(const DrawText& t) {
  auto failed = [&](const std::string& why) -> TextCache::Entry& {
    warn_("text \"" + t.text + "\" at size " + std::to_string(t.pixelSize) + ": " + why);
    return cache_.Insert(t.text, t.pixelSize, t.bold, nullptr, 0, 0);
  };
  if (t.pixelSize < 1 || t.pixelSize > kMaxTextPixelSize)
    return failed("size must be 1.." + std::to_string(kMaxTextPixelSize));
  TTF_Font* font = t.bold ? bold_ : regular_;
  // One font object serves every size of its weight, so the size left by the previous text must be
  // replaced first.
  if (TTF_SetFontSize(font, t.pixelSize) != 0) return failed(TTF_GetError());
  // Rendered white; the colour comes from the texture's colour and alpha modulation.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(font, t.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return failed(TTF_GetError());
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return failed(SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // The window scales the reference screen; linear filtering keeps scaled text smooth.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  ++textsRendered_;
  return cache_.Insert(t.text, t.pixelSize, t.bold, texture, w, h);
}

}  // namespace sp
