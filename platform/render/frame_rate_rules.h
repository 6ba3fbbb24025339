#pragma once
// How often the window makes a frame: at the full rate while something moves fast or the
// player acts, at an idle step while only slow idle animations play, and not at all while the
// picture is still, until an input or the next timed wait is due.
#include <limits>

#include "platform/render/draw_list.h"

namespace sp {

// Slow idle animations (breathing, glows, drifting clouds) step at this rate.
constexpr double kIdleStepsPerSecond = 12;
// Faster than this, a change is shown at the full rate: reference pixels a second (1.5 pixels
// a frame at 60 Hz), and colour or opacity steps (0..255) a second.
constexpr float kFastPixelsPerSecond = 90;
constexpr float kFastColourPerSecond = 300;
constexpr double kNever = std::numeric_limits<double>::infinity();

// What differs between two pictures.
struct PictureChange {
  bool sameLayout = true;  // same colours of the clear and bars, commands, vertex count, texts
  float maxMove = 0;       // largest move of one vertex, reference pixels (sameLayout only)
  int maxColour = 0;       // largest change of one vertex colour channel (sameLayout only)
};
PictureChange ComparePictures(const DrawList& before, const DrawList& after);
// The layout part of ComparePictures alone: it reads no vertex.
bool SameLayout(const DrawList& before, const DrawList& after);

enum class PictureMotion { Still, Slow, Fast };
// The motion a change over `seconds` shows: any change of layout counts as fast.
PictureMotion ClassifyMotion(const PictureChange& change, double seconds);

struct FrameFacts {
  bool input = false;             // an event arrived, or the pointer is held
  bool structureChanged = false;  // objects shown, hidden, added or removed
  PictureMotion motion = PictureMotion::Still;
  // The next timed call, timed routine wait, or step of an animation (a key, an event).
  double secondsUntilDue = kNever;
  bool routineEachFrame = false;  // a routine waits for the next frame
  bool animating = false;         // an animation moves something on every frame
};
// Seconds from the start of this frame to the next one: at least `framePeriod`, kNever when
// only an input can change the picture.
double SecondsUntilNextFrame(const FrameFacts& facts, double framePeriod);

// A paced frame that starts this much after its due time still keeps the grid of due times;
// one later than that (woken by an input, or after a wait of its own) starts a new grid, so the
// frame after it comes a whole period later, never in a burst.
constexpr double kPacingSlackSeconds = 0.002;
// When the frame after one that started at `start` is due (seconds on a steady clock): on the
// grid of `due`, the start the last frame was due at, while it started on time; else one period
// after `start`. `due` 0: no frame was paced yet.
double NextPacedFrame(double due, double start, double period);

}  // namespace sp
