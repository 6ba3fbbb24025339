/*
 * Renders notes, patterns and clips into short tracks and measures the samples, taking the peak
 * level over a time window and counting zero crossings for pitch. The instrument is a plain sine,
 * so expected levels follow directly from the gain passed in. Windows keep clear of attacks and
 * releases, where the level is still moving.
 */
#include "audio/clips/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace sp::synth {
namespace {

// With amplitude 1 and no fall, a held note peaks at its gain.
const Instrument kPure{{{1, 1}}, {0.005, 0, 1, 0.05}};

int Seconds(double s) {
  return static_cast<int>(s * kSampleRate);
}

// Takes the largest absolute sample from `from` up to but not including `to`, which must not pass
// the track's end.
double Peak(const Track& t, double from, double to) {
  double peak = 0;
  for (int i = Seconds(from); i < Seconds(to); ++i) {
    peak = std::max(peak, static_cast<double>(std::abs(t.samples[static_cast<size_t>(i)])));
  }
  return peak;
}

TEST(Synth, NoteNames) {
  struct Case {
    const char* name;
    double hz;
  };
  for (Case c : {Case{"A4", 440.0}, Case{"C4", 261.626}, Case{"F#5", 739.989}, Case{"Bb3", 233.082},
                 Case{"C0", 16.352}}) {
    EXPECT_NEAR(NoteHz(c.name), c.hz, 0.01) << c.name;
  }
  for (const char* bad : {"", "H4", "A", "A#", "A44", "a4", "C#x"}) {
    try {
      NoteHz(bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos);
    }
  }
}

TEST(Synth, NoteSoundsAtItsFrequency) {
  Track t(Seconds(1.0), false);
  AddNote(t, kPure, 0, 0.9, 440, 0.5);
  // A sine rises through zero once per cycle; where the window cuts the first and last cycles can
  // shift the count by one.
  int crossings = 0;
  for (int i = Seconds(0.1); i < Seconds(0.6); ++i) {
    crossings +=
        t.samples[static_cast<size_t>(i) - 1] < 0 && t.samples[static_cast<size_t>(i)] >= 0;
  }
  EXPECT_NEAR(crossings, 220, 1);  // 440 Hz over half a second
  EXPECT_NEAR(Peak(t, 0.1, 0.6), 0.5, 0.01);
  EXPECT_LT(Peak(t, 0.96, 1.0), 1e-6);  // released and silent
}

TEST(Synth, LoopingTrackCarriesTailsOverTheLoopPoint) {
  for (bool loop : {true, false}) {
    Track t(Seconds(1.0), loop);
    // The note lasts until 1.2 s, so in a looping track it is still at full level from 0.05 to
    // 0.15 s.
    AddNote(t, kPure, 0.9, 0.3, 440, 0.5);
    EXPECT_EQ(Peak(t, 0.05, 0.15) > 0.4, loop) << "loop " << loop;
  }
}

TEST(Synth, PatternSteps) {
  // A held note, a rest, a chord: one step is 0.1 s.
  Track t(Seconds(0.8), false);
  // A4 is held to 0.2 s and its release ends at 0.25 s, just before the silent window.
  AddPattern(t, kPure, "A4 - . | C5+E5", 0, 0.1, 0.3, 1.0);
  EXPECT_NEAR(Peak(t, 0.05, 0.19), 0.3, 0.01);
  EXPECT_LT(Peak(t, 0.26, 0.3), 1e-6);
  EXPECT_GT(Peak(t, 0.32, 0.38), 0.4);  // two notes add up

  // The first has nothing to hold, the second no such note.
  for (const char* bad : {"- A4", "A4 X9"}) {
    EXPECT_THROW(AddPattern(t, kPure, bad, 0, 0.1, 0.3), std::invalid_argument) << bad;
  }
}

TEST(Synth, ClipPeaksWhereAskedAndStartsAndEndsOnSilence) {
  Track t(Seconds(0.2), false);
  AddNote(t, kPure, 0, 0.5, 440, 3.0);  // cut off loud at the end of the track
  AudioClip clip = ToClip("tone", t, 0.5);
  ASSERT_EQ(clip.samples.size(), t.samples.size());
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 0.5 * 32767, 2);
  EXPECT_EQ(clip.samples.front(), 0);
  EXPECT_EQ(clip.samples.back(), 0);
  EXPECT_EQ(clip.name, "tone");
  EXPECT_EQ(clip.sampleRate, kSampleRate);
}

}  // namespace
}  // namespace sp::synth
