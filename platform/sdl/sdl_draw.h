#pragma once
// Draws a DrawList onto any SDL renderer: the window's, or a software one on a surface.
// Expects reference-screen coordinates: the window sets SDL_RenderSetLogicalSize(720, 1280);
// an off-screen target is simply that size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/changed_boxes.h"
#include "platform/render/draw_list.h"
#include "platform/sdl/sdl_baked_art.h"
#include "platform/sdl/sdl_text_cache.h"

namespace sp {

// Where backends report one-line warnings about bad draw input or failed writes; the game
// connects it to its log. An empty sink writes to stderr.
using WarningSink = std::function<void(std::string_view)>;
// `warn`, or a sink writing each line to stderr when `warn` is empty.
WarningSink OrStderr(WarningSink warn);

class SdlDrawer {
 public:
  // Opens DejaVu Sans (regular and bold), found through fontconfig. Returns null and sets
  // `error` to one line naming the font when it is missing.
  static std::unique_ptr<SdlDrawer> Create(SDL_Renderer* renderer, std::string& error,
                                           WarningSink warn = {});
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  // Clears to the list's colour and draws its commands in order; does not present. Sprites
  // that stand still are drawn from baked pieces (BakedArt).
  void Draw(const DrawList& list);
  // Draws `after` over a target holding the picture of `before`, the list this drawer drew
  // last: only the boxes where the triangles or the drawer's own looks changed (each cleared
  // and given the triangles, pieces and texts that touch it, clipped to it), or the whole
  // frame. Gives the same pixels as Draw. Returns the boxes drawn (none for the same picture;
  // the whole screen).
  std::vector<ScreenBox> DrawChanges(const DrawList& before, const DrawList& after);

  // Baking on (the default) or off: off, every sprite is its triangles.
  void SetBaking(bool on);
  const BakedArt& Baked() const { return art_; }
  // Of the last frame's sprites, how many were drawn from pieces.
  size_t SpritesFromPieces() const;
  // Of the last frame, the vertices drawn as triangles.
  size_t VerticesAsTriangles() const;

  size_t CachedTexts() const { return cache_.Size(); }
  uint64_t TextsRendered() const { return textsRendered_; }

  // Text cache bounds: a text not drawn for this many frames is dropped, and no more than
  // kMaxCachedTexts are kept.
  static constexpr uint64_t kTextIdleFrames = 120;
  static constexpr size_t kMaxCachedTexts = 512;

 private:
  SdlDrawer(SDL_Renderer* renderer, TTF_Font* regular, TTF_Font* bold, WarningSink warn);
  bool CheckTriangles(const DrawList& list, const DrawCommand& cmd);
  // Chooses every sprite's look for this frame and what to draw in order; notes where a look
  // differs from the last frame's. True when the looks cannot be set against the last frame's.
  bool Plan(const DrawList& list);
  void DrawPlanned(const DrawList& list);
  void DrawPlannedBoxes(const DrawList& list, const std::vector<ScreenBox>& boxes);
  void DrawVertices(const DrawVertex* v, size_t count);
  void DrawPiece(const BakedArt::Look& look);
  ScreenArea AreaOf(const BakedArt::Look& look) const;
  void DrawOneText(const DrawText& t);
  TextCache::Entry& RenderText(const DrawText& t);

  SDL_Renderer* renderer_;
  TTF_Font* regular_;
  TTF_Font* bold_;
  WarningSink warn_;
  TextCache cache_{kMaxCachedTexts, kTextIdleFrames};
  uint64_t textsRendered_ = 0;
  bool warnedBadRange_ = false;         // a broken list would otherwise warn every frame
  std::vector<ScreenArea> pairBounds_;  // a partial redraw: of each pair of triangles, in order
  std::vector<DrawVertex> picked_;      // a partial redraw: the triangles that touch one box

  BakedArt art_;
  float scale_ = 1;         // output pixels per reference pixel
  bool truncates_ = false;  // SDL's software renderer: rectangles go to whole pixels
  // What a frame draws, in order: a run of triangles, a sprite's piece, or a text.
  struct Item {
    enum class Kind { Triangles, Piece, Text } kind;
    uint32_t first = 0, count = 0;  // Triangles: vertices
    uint32_t index = 0;             // Piece: sprite; Text: text
  };
  std::vector<Item> items_;
  std::vector<BakedArt::Look> looks_, lastLooks_;  // by sprite
  struct Placed {
    const void* mesh;
    float tx, ty;
  };
  std::vector<Placed> lastPlaced_;       // the last frame's sprites
  std::vector<ScreenArea> lookChanges_;  // where this frame's looks differ from the last's
};

}  // namespace sp
