#pragma once
// The game's code-drawn art baked into textures at the scale it is shown: a sprite whose mesh,
// size, turn, colour and fill stand still is drawn as one copy of a picture of its triangles
// instead of filling them again every frame.
//
// A piece is baked from a sprite's own vertices, filled by SDL's software renderer at the output
// scale onto a transparent surface (then un-premultiplied), so where the sprite rests it gives
// the pixels its triangles would, up to the rounding of the blend. A sprite that moves is drawn
// from a piece of the same look baked at another place, moved by whole output pixels.
//
// What is baked follows from the sequence of frames alone (never from the clock): a look is
// baked on the second frame in a row it is seen, so what changes every frame (a spin, a fade, a
// growing fill) stays triangles; two backends shown the same frames draw the same pixels.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/draw_list.h"

namespace sp {

class BakedArt {
 public:
  explicit BakedArt(SDL_Renderer* target);
  ~BakedArt();
  BakedArt(const BakedArt&) = delete;
  BakedArt& operator=(const BakedArt&) = delete;

  // How one sprite is drawn in a frame: a piece's texture at output pixels (x, y), or, with
  // piece 0, its triangles.
  struct Look {
    uint64_t piece = 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    bool operator==(const Look& o) const { return piece == o.piece && x == o.x && y == o.y; }
  };

  // Starts a frame drawn at `scale` output pixels per reference pixel; every piece is dropped
  // when the scale differs from the last frame's (true then).
  bool BeginFrame(float scale);
  // The look of `sprite` (of `list`) this frame, baking it when due. `resting`: the sprite stands
  // where it stood in the last frame.
  Look Find(const DrawList& list, const DrawSprite& sprite, bool resting);
  // Frees the baking surface and forgets looks not seen lately.
  void EndFrame();

  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  size_t Pieces() const;
  size_t Texels() const { return texels_; }       // of every piece kept, 4 bytes each
  uint64_t Bakes() const { return nextId_ - 1; }  // pieces baked so far

  // Bounds on the pieces: of one piece's side, of what is baked in one frame and of what is
  // kept, the last two in screens' worth of output pixels (the level select draws 1.9 from
  // pieces; what is kept beyond is the screens shown before).
  static constexpr int kMaxSide = 2048;
  static constexpr double kBakeScreensPerFrame = 2;
  static constexpr double kKeptScreens = 3;

 private:
  struct Key {
    const void* mesh = nullptr;
    float v[12] = {};  // the linear part, the tint, the fill; the placement's fraction or none
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Piece {
    uint64_t id = 0;
    SDL_Texture* texture = nullptr;
    int left = 0, top = 0, w = 0, h = 0;  // output pixels, for the sprite it was baked from
    float originX = 0, originY = 0;       // that sprite's origin, output pixels
    MeshRef mesh;                         // held: a freed mesh's address cannot come back
    uint64_t lastUsed = 0;
    ~Piece();
  };
  struct Seen {
    uint64_t last = 0, before = 0;  // the last two frames it was seen in
    bool unbakeable = false;
    std::shared_ptr<Piece> piece;
  };
  struct LooseSeen {
    uint64_t last = 0, before = 0;
    bool unbakeable = false;
    std::weak_ptr<Piece> piece;
  };

  Key MakeKey(const DrawSprite& s, bool placed) const;
  void Touch(uint64_t& last, uint64_t& before) const;
  bool Stable(uint64_t before) const { return before != 0 && before + 1 == frame_; }
  Look Place(Piece& p, const DrawSprite& s);
  // Bakes the sprite's vertices into a new piece; false when it cannot now (`unbakeable` set
  // when it never can).
  bool Bake(const DrawList& list, const DrawSprite& s, Seen& entry, bool& unbakeable);
  bool MakeRoom(size_t texels);
  // Output pixels of one whole screen at the current scale.
  double ScreenTexels() const {
    return kScreenWidth * kScreenHeight * static_cast<double>(scale_) * scale_;
  }
  void DropAll();

  SDL_Renderer* target_;
  bool enabled_ = true;
  float scale_ = 0;
  uint64_t frame_ = 0, nextId_ = 1;
  size_t texels_ = 0, bakedThisFrame_ = 0;
  std::unordered_map<Key, Seen, KeyHash> placed_;      // by look and fraction of the placement
  std::unordered_map<Key, LooseSeen, KeyHash> loose_;  // by look alone
  SDL_Surface* scratch_ = nullptr;  // where pieces are filled, kept over one frame
  SDL_Renderer* baker_ = nullptr;
  std::vector<float> xy_;
};

}  // namespace sp
