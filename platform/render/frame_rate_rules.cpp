#include "platform/render/frame_rate_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace sp {

bool SameLayout(const DrawList& a, const DrawList& b) {
  bool same = a.clearR == b.clearR && a.clearG == b.clearG && a.clearB == b.clearB &&
              a.barR == b.barR && a.barG == b.barG && a.barB == b.barB &&
              a.vertices.size() == b.vertices.size() && a.texts.size() == b.texts.size() &&
              a.commands.size() == b.commands.size();
  // A size mismatch has already cleared `same`, so indexing `b` up to the size of `a` stays in
  // range.
  for (size_t k = 0; same && k < a.commands.size(); ++k) {
    const DrawCommand &x = a.commands[k], &y = b.commands[k];
    same = x.kind == y.kind && x.first == y.first && x.count == y.count && x.text == y.text;
  }
  for (size_t k = 0; same && k < a.texts.size(); ++k) {
    const DrawText &x = a.texts[k], &y = b.texts[k];
    same = x.text == y.text && x.x == y.x && x.y == y.y && x.pixelSize == y.pixelSize &&
           x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a && x.align == y.align &&
           x.bold == y.bold;
  }
  return same;
}

PictureChange ComparePictures(const DrawList& a, const DrawList& b) {
  PictureChange out;
  out.sameLayout = SameLayout(a, b);
  // The maxima stay 0 on this path, so they mean nothing until sameLayout is checked.
  if (!out.sameLayout) return out;
  // At rest most vertices stand still: whole blocks are compared first.
  constexpr size_t kBlock = 64;
  const size_t n = a.vertices.size();
  for (size_t start = 0; start < n; start += kBlock) {
    size_t end = std::min(n, start + kBlock);
    // Blocks that differ only as 0.0 and -0.0 reach the field loop, which still measures no move.
    if (std::memcmp(&a.vertices[start], &b.vertices[start], (end - start) * sizeof(DrawVertex)) ==
        0)
      continue;
    for (size_t k = start; k < end; ++k) {
      const DrawVertex &x = a.vertices[k], &y = b.vertices[k];
      out.maxMove = std::max({out.maxMove, std::fabs(x.x - y.x), std::fabs(x.y - y.y)});
      out.maxColour = std::max({out.maxColour, std::abs(x.r - y.r), std::abs(x.g - y.g),
                                std::abs(x.b - y.b), std::abs(x.a - y.a)});
    }
  }
  return out;
}

PictureMotion ClassifyMotion(const PictureChange& c, double seconds) {
  if (!c.sameLayout) return PictureMotion::Fast;
  if (c.maxMove == 0 && c.maxColour == 0) return PictureMotion::Still;
  // The floor avoids dividing by zero: half a pixel in 0 s becomes 500000 pixels a second, which
  // is Fast.
  double s = std::max(seconds, 1e-6);
  if (c.maxMove / s > kFastPixelsPerSecond || c.maxColour / s > kFastColourPerSecond)
    return PictureMotion::Fast;
  return PictureMotion::Slow;
}

double SecondsUntilNextFrame(const FrameFacts& f, double framePeriod) {
  if (f.input || f.structureChanged || f.motion == PictureMotion::Fast) return framePeriod;
  double wait = f.motion == PictureMotion::Slow ? 1 / kIdleStepsPerSecond : kNever;
  // A routine that waits a frame at a time, or an animation moving what may be covered or too
  // slow to see from one frame to the next, runs at the idle step when nothing moves fast.
  if (f.routineEachFrame || f.animating) wait = std::min(wait, 1 / kIdleStepsPerSecond);
  return std::max(std::min(wait, f.secondsUntilDue), framePeriod);
}

double NextPacedFrame(double due, double start, double period) {
  // Sleeps wake up to a millisecond early: a start before its due time is on time.
  bool onTime = due > 0 && start <= due + kPacingSlackSeconds;
  return onTime ? due + period : start + period;
}

}  // namespace sp
