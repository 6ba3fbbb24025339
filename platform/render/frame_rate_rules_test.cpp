/*
 * Checks the frame pacing rules in the order a frame loop can use them: compare two pictures, turn
 * the difference into a motion, derive the wait from it, then place the next start on a time grid.
 * The comparison test builds small draw lists; the other tests feed tables of plain values to the
 * functions, so no window, clock or sleep is involved. Each table row prints its inputs or a
 * description when it fails. The tests share no state and can run in any order.
 */
#include "platform/render/frame_rate_rules.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

// `dx` and `alpha` touch only the first vertex, so the largest differences come from that vertex
// alone and the layout stays equal for all arguments.
DrawList Triangle(float dx, uint8_t alpha) {
  DrawList l;
  DrawVertex v[3] = {
      {10 + dx, 10, 255, 0, 0, alpha}, {20, 10, 255, 0, 0, 255}, {10, 20, 0, 0, 0, 255}};
  l.AddTriangles(v, 3);
  l.AddText({"3 stars", 100, 100, 24, 255, 255, 255, 255});
  return l;
}

TEST(FrameRate, ComparePicturesMeasuresMovesAndColoursOfOneLayout) {
  PictureChange same = ComparePictures(Triangle(0, 255), Triangle(0, 255));
  EXPECT_TRUE(same.sameLayout);
  EXPECT_EQ(same.maxMove, 0);
  EXPECT_EQ(same.maxColour, 0);
  // x goes from 10 to 7.5 and alpha from 255 to 200: a move of 2.5 and a colour change of 55, both
  // reported without sign.
  PictureChange moved = ComparePictures(Triangle(0, 255), Triangle(-2.5f, 200));
  EXPECT_TRUE(moved.sameLayout);
  EXPECT_FLOAT_EQ(moved.maxMove, 2.5f);
  EXPECT_EQ(moved.maxColour, 55);

  DrawList text = Triangle(0, 255);
  text.texts[0].text = "2 stars";
  DrawList more = Triangle(0, 255);
  more.AddTriangles(more.vertices.data(), 3);
  DrawList bars = Triangle(0, 255);
  bars.barR = 9;
  for (const DrawList* other : {&text, &more, &bars})
    EXPECT_FALSE(ComparePictures(Triangle(0, 255), *other).sameLayout);
  // The differing counts settle the result before any command or text is indexed, which matters
  // because one list is empty.
  EXPECT_FALSE(ComparePictures(DrawList{}, Triangle(0, 255)).sameLayout);
}

TEST(FrameRate, MotionIsJudgedPerSecondOfGameTime) {
  // Rows sit on both sides of the limits of 90 pixels and 300 colour steps a second: 20 steps in
  // 1/12 s is 240, 30 is 360. Zero seconds is raised to 1e-6, so half a pixel counts as 500000
  // pixels a second instead of dividing by zero.
  struct Case {
    PictureChange change;
    double seconds;
    PictureMotion motion;
  } cases[] = {
      {{true, 0, 0}, 1.0 / 60, PictureMotion::Still},
      {{true, 1, 0}, 1.0 / 12, PictureMotion::Slow},   // 12 px/s: a breath
      {{true, 1, 0}, 1.0 / 120, PictureMotion::Fast},  // 120 px/s
      {{true, 7, 0}, 1.0 / 12, PictureMotion::Slow},   // 84 px/s
      {{true, 8, 0}, 1.0 / 12, PictureMotion::Fast},   // 96 px/s
      {{true, 0, 20}, 1.0 / 12, PictureMotion::Slow},  // a glow
      {{true, 0, 30}, 1.0 / 12, PictureMotion::Fast},  // a fade
      {{false, 0, 0}, 1.0, PictureMotion::Fast},       // new layout
      {{true, 0.5f, 1}, 0, PictureMotion::Fast},       // no time at all
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyMotion(c.change, c.seconds), c.motion)
        << c.change.maxMove << " px, " << c.change.maxColour << " colour in " << c.seconds << " s";
}

TEST(FrameRate, NextFrameComesAtFullRateIdleStepOrTheNextWait) {
  const double period = 1.0 / 60, idle = 1 / kIdleStepsPerSecond;
  using M = PictureMotion;
  // Rows fill FrameFacts by position, so reordering its fields changes their meaning; a row that
  // stops early leaves `animating` false.
  struct Case {
    FrameFacts facts;
    double seconds;
  } cases[] = {
      {{false, false, M::Still, kNever, false}, kNever},  // a still picture waits for input
      {{false, false, M::Still, 2.0, false}, 2.0},        // ... or the next timed call
      {{false, false, M::Still, 0.0, false}, period},     // due now: the next frame, no sooner
      {{false, false, M::Slow, kNever, false}, idle},
      {{false, false, M::Slow, 0.05, false}, 0.05},  // a timer due before the idle step
      {{false, false, M::Still, kNever, true}, idle},
      {{true, false, M::Still, kNever, false}, period},
      {{false, true, M::Slow, kNever, false}, period},
      {{false, false, M::Fast, 5.0, false}, period},
      // An animation moving what shows no change yet (covered, or slower than a pixel a frame).
      {{false, false, M::Still, kNever, false, true}, idle},
      {{false, false, M::Still, 0.02, false, true}, 0.02},  // a fade's event before the step
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SecondsUntilNextFrame(c.facts, period), c.seconds)
        << "input " << c.facts.input << " structure " << c.facts.structureChanged << " motion "
        << static_cast<int>(c.facts.motion) << " due " << c.facts.secondsUntilDue;
}

TEST(FrameRate, PacedFramesKeepTheirGridUntilOneStartsOffIt) {
  const double p = 1.0 / 60;
  // A start at 5.0015 is within the 2 ms slack, so the next is counted from 5 and the lateness
  // does not add up; 5.004 is outside it and counts from itself.
  struct Case {
    double due, start, next;
    const char* what;
  } cases[] = {
      {0, 5, 5 + p, "the first frame starts the grid"},
      {5, 5, 5 + p, "on time"},
      {5, 4.9995, 5 + p, "woken half a millisecond early"},
      {5, 5.0015, 5 + p, "late within the slack"},
      {5, 5.004, 5.004 + p, "late: a new grid, not a frame 12.7 ms later"},
      {5, 7.5, 7.5 + p, "woken by an input long after: the next frame a whole period later"},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NextPacedFrame(c.due, c.start, p), c.next) << c.what;
}

}  // namespace
}  // namespace sp
