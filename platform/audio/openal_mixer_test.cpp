/*
 * Tests the OpenAL mixer by measuring what it mixes. Tone makes a clip, a loopback mixer plays it,
 * Listen pulls the left channel, and Rms, Silent or Frequency judges the samples. Mixed time moves
 * only when Listen renders, so a call whose result is dropped skips ahead by that much. The last
 * tests check the log lines for unusable clips, a bad rate and the opening of a real device.
 */
#include "platform/audio/openal_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace sp {
namespace {

constexpr int kRate = 44100;

// `seconds` of a sine at `freq`, then `silence` seconds of nothing.
AudioClip Tone(double freq, double seconds, int rate = kRate, double silence = 0.0) {
  // Tone(440, 0.1, kRate, 0.4) gives 4410 samples of sine followed by 17640 zeros, a clip of 0.5
  // s. The peak of 12000 stays well inside the 16-bit range.
  AudioClip clip{"tone", rate, {}};
  int n = static_cast<int>(seconds * rate);
  for (int i = 0; i < n; ++i) {
    clip.samples.push_back(
        static_cast<int16_t>(12000.0 * std::sin(2.0 * std::numbers::pi * freq * i / rate)));
  }
  clip.samples.resize(clip.samples.size() + static_cast<size_t>(silence * rate), 0);
  return clip;
}

// The left channel of the next `seconds` of the mix.
std::vector<double> Listen(OpenAlMixer& mixer, double seconds) {
  int frames = static_cast<int>(seconds * mixer.SampleRate());
  // Render writes two samples per frame: 0.1 s at 44100 Hz is 4410 frames and 8820 samples. Even
  // indices are the left channel.
  std::vector<int16_t> stereo(2 * static_cast<size_t>(frames));
  mixer.Render(stereo.data(), frames);
  std::vector<double> left;
  for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * static_cast<size_t>(i)]);
  return left;
}

// Root mean square, a measure of loudness. A sine with a peak of 12000 has about 8485, so the
// tests' limit of 1000 tells a tone from dither with a wide margin.
double Rms(const std::vector<double>& s) {
  double sum = 0;
  for (double v : s) sum += v * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The output is dithered, so silence is not exactly zero.
bool Silent(const std::vector<double>& s) {
  for (double v : s) {
    if (std::abs(v) > 2) return false;
  }
  return true;
}

// From the first and last rising zero crossings, interpolated between samples. A crossing counts
// only after the signal was clearly negative, so dither in silence adds none.
double Frequency(const std::vector<double>& s, int rate) {
  // -1 means no crossing yet; a real crossing time is never negative.
  double first = -1, last = -1;
  int crossings = 0;
  bool armed = false;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] < -100) armed = true;
    if (armed && s[i - 1] < 0 && s[i] >= 0) {
      // Places the crossing on the straight line between the two samples: -300 at index 9 and 100
      // at index 10 give 9 + 300 / 400 = 9.75.
      double t = static_cast<double>(i - 1) + (-s[i - 1]) / (s[i] - s[i - 1]);
      if (first < 0) first = t;
      last = t;
      ++crossings;
      armed = false;
    }
  }
  // N crossings span N - 1 periods: 11 crossings over 1000 samples at 44100 Hz give 10 * 44100 /
  // 1000 = 441 Hz. Fewer than two span no period, so the result is 0.
  return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

std::unique_ptr<OpenAlMixer> Loopback(Log* log = nullptr) {
  auto mixer = OpenAlMixer::OpenLoopback(kRate, log);
  // ASSERT_NE cannot be used in a function that returns a value, so each caller asserts the
  // pointer again before using it.
  EXPECT_NE(mixer, nullptr) << "OpenAL Soft has no loopback device";
  return mixer;
}

TEST(OpenAlMixer, PitchScalesTheHeardFrequency) {
  struct Case {
    int clipRate;
    float pitch;
  };
  // The 22050 Hz clip shows that pitch is relative to the clip's own rate: at 1.1 it must still
  // sound at 484 Hz.
  for (Case c : {Case{kRate, 1.0f}, Case{kRate, 1.1f}, Case{kRate, 1.5f}, Case{22050, 1.1f}}) {
    auto mixer = Loopback();
    ASSERT_NE(mixer, nullptr);
    SoundPlayer& player = mixer->CreatePlayer(Tone(440, 1.0, c.clipRate), false, 1.0f);
    player.SetPitch(c.pitch);
    player.Play();
    // Even at pitch 1.5 the one-second tone lasts about 0.67 s, so the 0.5 s heard here holds no
    // silence.
    double heard = Frequency(Listen(*mixer, 0.5), kRate);
    EXPECT_NEAR(heard, 440.0 * c.pitch, 440.0 * c.pitch * 0.01)
        << "clip rate " << c.clipRate << ", pitch " << c.pitch;
    EXPECT_FLOAT_EQ(player.Pitch(), c.pitch);
  }
}

TEST(OpenAlMixer, PlayOnAPlayingPlayerRestartsIt) {
  auto mixer = Loopback();
  ASSERT_NE(mixer, nullptr);
  // The tone fills the first 0.1 s of a 0.5 s clip. The listening below reaches 0.25 s, in the
  // silent tail; only a restart from the beginning can make the next 0.05 s loud.
  SoundPlayer& player = mixer->CreatePlayer(Tone(440, 0.1, kRate, 0.4), false, 1.0f);
  player.Play();
  EXPECT_GT(Rms(Listen(*mixer, 0.05)), 1000);
  Listen(*mixer, 0.1);
  EXPECT_TRUE(Silent(Listen(*mixer, 0.1)));  // now in the clip's silent tail
  ASSERT_TRUE(player.IsPlaying());
  player.Play();
  EXPECT_GT(Rms(Listen(*mixer, 0.05)), 1000);
}

TEST(OpenAlMixer, StopSilences) {
  auto mixer = Loopback();
  ASSERT_NE(mixer, nullptr);
  // The clip loops, so it cannot fall silent by reaching its end; only Stop explains the silence.
  SoundPlayer& player = mixer->CreatePlayer(Tone(440, 0.5), true, 1.0f);
  player.Play();
  Listen(*mixer, 0.1);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  Listen(*mixer, 0.01);  // the mixer may fade a stopped voice out over a few samples
  EXPECT_TRUE(Silent(Listen(*mixer, 0.1)));
}

TEST(OpenAlMixer, OnlyALoopingPlayerSoundsPastItsClip) {
  for (bool loop : {true, false}) {
    auto mixer = Loopback();
    ASSERT_NE(mixer, nullptr);
    SoundPlayer& player = mixer->CreatePlayer(Tone(440, 0.1), loop, 1.0f);
    player.Play();
    // Moves to 0.4 s, far past the 0.1 s clip: the looping player is still sounding and the other
    // has ended.
    Listen(*mixer, 0.4);
    std::vector<double> late = Listen(*mixer, 0.1);
    EXPECT_EQ(player.IsPlaying(), loop) << "loop " << loop;
    EXPECT_EQ(Silent(late), !loop) << "loop " << loop;
    if (loop) {
      EXPECT_GT(Rms(late), 1000);
    }
  }
}

TEST(OpenAlMixer, VolumeIsTheGainOfThePlayer) {
  auto mixer = Loopback();
  ASSERT_NE(mixer, nullptr);
  // Both players use the same tone, so the ratio of their loudness is the ratio of their gains.
  SoundPlayer& loud = mixer->CreatePlayer(Tone(440, 1.0), false, 1.0f);
  SoundPlayer& soft = mixer->CreatePlayer(Tone(440, 1.0), false, 0.25f);
  loud.Play();
  double full = Rms(Listen(*mixer, 0.2));
  loud.Stop();
  // Lets any fade-out of the loud player pass before the soft one is measured.
  Listen(*mixer, 0.01);
  soft.Play();
  EXPECT_NEAR(Rms(Listen(*mixer, 0.2)) / full, 0.25, 0.01);
}

TEST(OpenAlMixer, TwoMixersKeepTheirOwnPlayers) {
  auto a = Loopback();
  auto b = Loopback();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  SoundPlayer& pa = a->CreatePlayer(Tone(440, 1.0), false, 1.0f);
  SoundPlayer& pb = b->CreatePlayer(Tone(660, 1.0), false, 1.0f);
  // Play and Listen alternate between the mixers, so a call sent to the wrong context would show
  // up as a missing tone or the wrong frequency.
  pb.Play();
  pa.Play();
  EXPECT_NEAR(Frequency(Listen(*a, 0.3), kRate), 440, 4.4);
  EXPECT_NEAR(Frequency(Listen(*b, 0.3), kRate), 660, 6.6);
}

TEST(OpenAlMixer, UnusableClipGivesASilentPlayerAndOneWarning) {
  Log log;
  LogCapture capture(log);
  auto mixer = Loopback(&log);
  ASSERT_NE(mixer, nullptr);
  // Each clip fails one condition: the first has no samples, the second no usable rate.
  for (AudioClip clip : {AudioClip{"empty", kRate, {}}, AudioClip{"norate", 0, {1, 2, 3}}}) {
    capture.lines.clear();
    SoundPlayer& player = mixer->CreatePlayer(clip, true, 1.0f);
    ASSERT_EQ(capture.lines.size(), 1u) << clip.name;
    EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
    EXPECT_NE(capture.lines[0].text.find("'" + clip.name + "'"), std::string::npos);
    player.Play();
    EXPECT_TRUE(Silent(Listen(*mixer, 0.05)));
    // Not playing even though the player was asked to loop: its source has no buffer to play.
    EXPECT_FALSE(player.IsPlaying());
  }
}

TEST(OpenAlMixer, LoopbackRefusesARateThatIsNotPositive) {
  Log log;
  LogCapture capture(log);
  EXPECT_EQ(OpenAlMixer::OpenLoopback(0, &log), nullptr);
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(capture.lines[0].text,
            "audio: no loopback mixer at 0 Hz: the sample rate must be positive");
}

TEST(OpenAlMixer, DeviceOpensOrSaysWhyNot) {
  Log log;
  LogCapture capture(log);
  auto mixer = OpenAlMixer::OpenDevice(log);
  // Exactly one line is due either way, the device's name or a warning, so the test also passes on
  // a machine with no sound output.
  ASSERT_EQ(capture.lines.size(), 1u);
  if (mixer == nullptr) {
    EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
  } else {
    EXPECT_FALSE(mixer->IsLoopback());
    EXPECT_GT(mixer->SampleRate(), 0);
  }
}

}  // namespace
}  // namespace sp
