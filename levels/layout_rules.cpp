#include "levels/layout_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sp {

namespace {

constexpr int kMaxW = 9, kMaxH = 14;
constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Cells of a layout in a box of w columns and h rows, kept in the order they were added.
struct Box {
  Box(int w, int h) : w(w), h(h) {}
  int w, h;
  std::array<std::array<bool, kMaxW>, kMaxH> on{};
  std::vector<Cell> cells;

  bool Inside(int i, int j) const { return i >= 0 && i < h && j >= 0 && j < w; }
  bool Add(int i, int j) {
    if (!Inside(i, j) || on[i][j]) return false;
    on[i][j] = true;
    cells.push_back({i, j});
    return true;
  }
};

// A box of about the area the style fills at its density, taller than wide.
Box MakeBox(Random& rng, int tiles, double density) {
  double area = tiles / density;
  int w = std::clamp(int(std::lround(std::sqrt(area / 1.5))) + rng.Between(-1, 1), 3, kMaxW);
  int h = std::clamp(int(std::ceil(area / w)), 3, kMaxH);
  while (w * h < tiles * 5 / 4 && w < kMaxW) ++w;
  return Box(w, h);
}

// Straight runs of 1 to 5 cells from an existing cell, often from the one added last.
void GrowCorridors(Random& rng, Box& b, int tiles) {
  for (int guard = 0; int(b.cells.size()) < tiles && guard < 4000; ++guard) {
    Cell from = rng.Chance(50) ? b.cells.back() : b.cells[rng.Below(int(b.cells.size()))];
    int d = rng.Below(4), len = rng.Between(1, 5);
    Cell c = from;
    for (int k = 0; k < len && int(b.cells.size()) < tiles; ++k) {
      c = {c.i + kStep[d][0], c.j + kStep[d][1]};
      if (!b.Inside(c.i, c.j)) break;
      b.Add(c.i, c.j);
    }
  }
}

// Slides from the trail's end: each run of 1 to 5 new or old cells stops before a cell that
// holds no tile and is blocked from ever holding one.
void GrowTrail(Random& rng, Box& b, int tiles) {
  std::array<std::array<bool, kMaxW + 2>, kMaxH + 2> blocked{};  // one cell of border around
  auto isBlocked = [&](int i, int j) { return blocked[i + 1][j + 1]; };
  Cell at = b.cells[0];
  int last = -1;
  for (int guard = 0; int(b.cells.size()) < tiles && guard < 4000; ++guard) {
    int d = rng.Below(4);
    if (last >= 0 && (d / 2 == last / 2) && rng.Chance(70)) continue;  // mostly turn
    int len = rng.Between(1, 5);
    Cell end = at;
    bool fits = true;
    for (int k = 0; k < len && fits; ++k) {
      end = {end.i + kStep[d][0], end.j + kStep[d][1]};
      fits = b.Inside(end.i, end.j) && !isBlocked(end.i, end.j);
    }
    Cell stop{end.i + kStep[d][0], end.j + kStep[d][1]};
    if (!fits || (b.Inside(stop.i, stop.j) && b.on[stop.i][stop.j])) continue;
    for (Cell c = at; !(c == end);) {
      c = {c.i + kStep[d][0], c.j + kStep[d][1]};
      b.Add(c.i, c.j);
    }
    blocked[stop.i + 1][stop.j + 1] = true;
    at = end;
    last = d;
  }
}

void GrowBlob(Random& rng, Box& b, int tiles) {
  for (int guard = 0; int(b.cells.size()) < tiles && guard < 20000; ++guard) {
    Cell from = b.cells[rng.Below(int(b.cells.size()))];
    int d = rng.Below(4);
    b.Add(from.i + kStep[d][0], from.j + kStep[d][1]);
  }
}

// Rectangles of 2 to 4 by 2 to 4 cells, each laid over a cell already placed.
void GrowRooms(Random& rng, Box& b, int tiles) {
  for (int guard = 0; int(b.cells.size()) < tiles && guard < 2000; ++guard) {
    Cell at = b.cells[rng.Below(int(b.cells.size()))];
    int rw = rng.Between(2, 4), rh = rng.Between(2, 4);
    int i0 = at.i - rng.Below(rh), j0 = at.j - rng.Below(rw);
    for (int i = i0; i < i0 + rh; ++i) {
      for (int j = j0; j < j0 + rw && int(b.cells.size()) < tiles; ++j) b.Add(i, j);
    }
  }
}

// Corridors on the left half, mirrored onto the right; the half starts on the axis so the two
// halves join.
void GrowMirror(Random& rng, Box& b, int tiles) {
  Box half((b.w + 1) / 2, b.h);
  half.Add(rng.Below(b.h), half.w - 1);
  GrowCorridors(rng, half, (tiles + 1) / 2);
  b.cells.clear();
  b.on = {};
  for (Cell c : half.cells) {
    b.Add(c.i, c.j);
    b.Add(c.i, b.w - 1 - c.j);
  }
}

}  // namespace

std::string_view StyleName(LayoutStyle s) {
  switch (s) {
    case LayoutStyle::Trail:
      return "trail";
    case LayoutStyle::Corridors:
      return "corridors";
    case LayoutStyle::Blob:
      return "blob";
    case LayoutStyle::Rooms:
      return "rooms";
    case LayoutStyle::Mirror:
      return "mirror";
  }
  return "?";
}

std::vector<Cell> RandomLayout(Random& rng, LayoutStyle style, int tiles) {
  tiles = std::clamp(tiles, 1, kMaxW * kMaxH);
  double density = style == LayoutStyle::Blob    ? 0.7
                   : style == LayoutStyle::Rooms ? 0.6
                   : style == LayoutStyle::Trail ? 0.5
                                                 : 0.45;
  Box b = MakeBox(rng, tiles, density);
  // Two draws in one argument list come in an order the language leaves to the compiler (gcc
  // and clang differ), so the column is drawn first here, by name, as the desktop's levels were
  // made: every build then lays out the same daily level for a date.
  const int j = rng.Below(b.w);
  const int i = rng.Below(b.h);
  b.Add(i, j);
  switch (style) {
    case LayoutStyle::Trail:
      GrowTrail(rng, b, tiles);
      break;
    case LayoutStyle::Corridors:
      GrowCorridors(rng, b, tiles);
      break;
    case LayoutStyle::Blob:
      GrowBlob(rng, b, tiles);
      break;
    case LayoutStyle::Rooms:
      GrowRooms(rng, b, tiles);
      break;
    case LayoutStyle::Mirror:
      GrowMirror(rng, b, tiles);
      break;
  }

  // Centre the tiles' bounding box on the level's origin.
  int imin = kMaxH, imax = 0, jmin = kMaxW, jmax = 0;
  for (Cell c : b.cells) {
    imin = std::min(imin, c.i), imax = std::max(imax, c.i);
    jmin = std::min(jmin, c.j), jmax = std::max(jmax, c.j);
  }
  int h = imax - imin + 1, w = jmax - jmin + 1;
  int i0 = (18 - h + 1) / 2 - imin;  // row of the box's first row on the 18 x 18 grid
  int j0 = (18 - w) / 2 - jmin;
  std::vector<Cell> out;
  for (Cell c : b.cells) out.push_back({c.i + i0, c.j + j0});
  // The trail starts where it was laid; the other shapes on a random tile.
  Cell start = style == LayoutStyle::Trail ? out[0] : out[rng.Below(int(out.size()))];
  std::sort(out.begin(), out.end(),
            [](Cell a, Cell b) { return a.i != b.i ? a.i < b.i : a.j < b.j; });
  std::swap(out[0], *std::find(out.begin(), out.end(), start));
  return out;
}

float CameraSizeFor(const std::vector<Cell>& tiles) {
  float halfW = 0, halfH = 0;
  for (Cell c : tiles) {
    halfW = std::max(halfW, std::fabs(CellX(c)) + 0.5f);
    halfH = std::max(halfH, std::fabs(CellY(c)) + 0.5f);
  }
  constexpr float kAspect = 720.0f / 1280.0f;
  float size = std::max({5.0f, halfH / 0.72f, halfW / (0.9f * kAspect)});
  return std::ceil(size * 4) / 4;  // quarter units
}

}  // namespace sp
