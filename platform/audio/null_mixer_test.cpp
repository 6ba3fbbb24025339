/*
 * Checks that the players of a NullMixer keep the state they are given, though these tests listen
 * to no sound. Play and Stop flip IsPlaying, a usable pitch is stored, and the mixer lists its
 * players in creation order.
 */
#include "platform/audio/null_mixer.h"

#include <gtest/gtest.h>

#include <limits>

namespace sp {
namespace {

TEST(NullMixer, PlayersRememberWhatTheyWereAsked) {
  NullMixer mixer;
  SoundPlayer& music = mixer.CreatePlayer({"menu", 44100, {1, 2, 3}}, true, 0.5f);
  // The requested volume of 3.0 is above the range; the last check of this test expects it to be
  // held at 1.0.
  SoundPlayer& star = mixer.CreatePlayer({"star", 44100, {1}}, false, 3.0f);

  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.Pitch(), 1.0f);
  music.Play();
  star.SetPitch(1.3f);
  star.Play();
  star.Play();  // a restart keeps it playing
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(star.IsPlaying());
  EXPECT_FLOAT_EQ(star.Pitch(), 1.3f);
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(star.IsPlaying());

  ASSERT_EQ(mixer.Players().size(), 2u);
  EXPECT_EQ(mixer.Players()[0]->ClipName(), "menu");
  EXPECT_TRUE(mixer.Players()[0]->Looping());
  EXPECT_FLOAT_EQ(mixer.Players()[0]->Volume(), 0.5f);
  EXPECT_FALSE(mixer.Players()[1]->Looping());
  EXPECT_FLOAT_EQ(mixer.Players()[1]->Volume(), 1.0f);
}

TEST(NullMixer, InvalidPitchKeepsThePreviousOne) {
  NullMixer mixer;
  SoundPlayer& p = mixer.CreatePlayer({"click", 44100, {0}}, false, 1.0f);
  p.SetPitch(1.2f);
  // Zero, negative, NaN and infinite pitches must each leave 1.2 in place.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
    p.SetPitch(bad);
    EXPECT_FLOAT_EQ(p.Pitch(), 1.2f) << bad;
  }
}

}  // namespace
}  // namespace sp
