#include "platform/render/changed_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/frame_rate_rules.h"

namespace sp {
namespace {

constexpr int kColumns = (kScreenWidth + kChangeTile - 1) / kChangeTile;
constexpr int kRows = (kScreenHeight + kChangeTile - 1) / kChangeTile;
// Past this share of the screen's tiles, one whole redraw is cheaper than many clipped ones.
constexpr double kWholeShare = 0.6;

const std::vector<ScreenBox> kWhole = {{0, 0, kScreenWidth, kScreenHeight}};

// Marks the tiles under an area (a triangle's bounding box), one pixel wider on each side for
// the rounding of its edges.
void MarkArea(float x0, float y0, float x1, float y1, std::vector<char>& tiles) {
  if (!(x1 >= -1 && y1 >= -1 && x0 <= kScreenWidth && y0 <= kScreenHeight)) return;  // NaN too
  int c0 = std::clamp(static_cast<int>(std::floor((x0 - 1) / kChangeTile)), 0, kColumns - 1);
  int c1 = std::clamp(static_cast<int>(std::floor((x1 + 1) / kChangeTile)), 0, kColumns - 1);
  int r0 = std::clamp(static_cast<int>(std::floor((y0 - 1) / kChangeTile)), 0, kRows - 1);
  int r1 = std::clamp(static_cast<int>(std::floor((y1 + 1) / kChangeTile)), 0, kRows - 1);
  for (int r = r0; r <= r1; ++r)
    std::fill(&tiles[r * kColumns + c0], &tiles[r * kColumns + c1] + 1, 1);
}

void MarkTriangle(const DrawVertex* v, std::vector<char>& tiles) {
  MarkArea(std::min({v[0].x, v[1].x, v[2].x}), std::min({v[0].y, v[1].y, v[2].y}),
           std::max({v[0].x, v[1].x, v[2].x}), std::max({v[0].y, v[1].y, v[2].y}), tiles);
}

}  // namespace

ScreenArea VertexArea(const DrawVertex* v, uint32_t n) {
  ScreenArea a{v->x, v->y, v->x, v->y};
  for (uint32_t m = 1; m < n; ++m) {
    a.x0 = std::min(a.x0, v[m].x), a.x1 = std::max(a.x1, v[m].x);
    a.y0 = std::min(a.y0, v[m].y), a.y1 = std::max(a.y1, v[m].y);
  }
  return a;
}

std::vector<ScreenBox> ChangedBoxes(const DrawList& a, const DrawList& b,
                                    const std::vector<ScreenArea>& alsoChanged) {
  if (!SameLayout(a, b)) return kWhole;
  std::vector<char> tiles(kColumns * kRows, 0);
  bool any = false;
  for (const ScreenArea& area : alsoChanged) {
    MarkArea(area.x0, area.y0, area.x1, area.y1, tiles);
    any = true;
  }
  for (const DrawCommand& c : a.commands) {
    if (c.kind != DrawCommand::Kind::Triangles || c.count % 3 != 0 ||
        uint64_t{c.first} + c.count > a.vertices.size())
      continue;
    for (uint32_t k = c.first; k < c.first + c.count; k += 3) {
      if (std::memcmp(&a.vertices[k], &b.vertices[k], 3 * sizeof(DrawVertex)) == 0) continue;
      MarkTriangle(&a.vertices[k], tiles);
      MarkTriangle(&b.vertices[k], tiles);
      any = true;
    }
  }
  if (!any) return {};
  if (std::count(tiles.begin(), tiles.end(), 1) > kWholeShare * kColumns * kRows) return kWhole;
  // Runs of tiles along each row; a run under one of the row above with the same columns
  // makes that box taller.
  std::vector<ScreenBox> boxes;
  std::vector<size_t> open;  // boxes ending at the row above
  for (int r = 0; r < kRows; ++r) {
    std::vector<size_t> now;
    for (int c = 0; c < kColumns;) {
      if (!tiles[r * kColumns + c]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kColumns && tiles[r * kColumns + end]) ++end;
      ScreenBox run{c * kChangeTile, r * kChangeTile, (end - c) * kChangeTile, kChangeTile};
      auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return boxes[i].x == run.x && boxes[i].w == run.w;
      });
      if (above != open.end()) {
        boxes[*above].h += kChangeTile;
        now.push_back(*above);
      } else {
        now.push_back(boxes.size());
        boxes.push_back(run);
      }
      c = end;
    }
    open.swap(now);
  }
  for (ScreenBox& box : boxes) {  // the last column and row may pass the screen's edge
    box.w = std::min(box.w, kScreenWidth - box.x);
    box.h = std::min(box.h, kScreenHeight - box.y);
  }
  return boxes;
}

}  // namespace sp
