/*
 * Checks the finished clips as sample data: their names, loudness, edges and loop joins, and the
 * error for a voice that does not exist. The GameClips tests share one set, which the fixture
 * makes before the first of them and deletes after the last, so they must only read it.
 */
#include "audio/clips/game_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace sp::clips {
namespace {

constexpr int kFullScale = 32767;

// Decides which of the edge tests a clip gets; a new looping clip has to be added here.
bool IsMusic(const AudioClip& c) {
  return c.name == "menu" || c.name == "gameplay";
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  // Widened to int before abs, since -32768 has no positive counterpart in 16 bits. An empty range
  // gives 0.
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

class GameClips : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { clips_ = new std::vector<AudioClip>(MakeGameClips()); }
  static void TearDownTestSuite() { delete clips_; }
  static std::vector<AudioClip>* clips_;
};
std::vector<AudioClip>* GameClips::clips_ = nullptr;

TEST_F(GameClips, TheGameGetsEveryClipItNames) {
  std::set<std::string> names;
  for (const AudioClip& c : *clips_) names.insert(c.name);
  EXPECT_EQ(names,
            (std::set<std::string>{"menu", "gameplay", "click", "block_move", "pet_1", "pet_2",
                                   "pet_3", "pet_4", "star", "perfect", "win", "gift_open", "go"}));
  // The set drops repeated names, so equal sizes prove that no two clips share one.
  EXPECT_EQ(names.size(), clips_->size());
}

TEST_F(GameClips, AudibleButNeverClipping) {
  for (const AudioClip& c : *clips_) {
    // ASSERT, not EXPECT: the peak of an empty clip would mean nothing.
    ASSERT_FALSE(c.samples.empty()) << c.name;
    EXPECT_EQ(c.sampleRate, 44100) << c.name;
    int peak = Peak(c.samples, 0, c.samples.size());
    EXPECT_GT(peak, kFullScale / 10) << c.name;
    EXPECT_LT(peak, kFullScale * 6 / 10) << c.name;  // headroom for several sounds at once
  }
}

TEST_F(GameClips, EffectsStartAndEndOnSilenceWithTheirTailsWhole) {
  for (const AudioClip& c : *clips_) {
    if (IsMusic(c)) continue;
    const auto& s = c.samples;
    EXPECT_LE(std::abs(s.front()), kFullScale / 100) << c.name;
    EXPECT_LE(std::abs(s.back()), kFullScale / 100) << c.name;
    // The clip is long enough for its sound: the edge fade does not cut a note short.
    size_t tail = static_cast<size_t>(c.sampleRate / 100);
    // Looks at the last 10 ms, twice the 5 ms fade-out in ToClip, so a note still sounding there
    // shows up before the fade hides it.
    EXPECT_LE(Peak(s, s.size() - tail, s.size()), Peak(s, 0, s.size()) / 50) << c.name;
  }
}

TEST_F(GameClips, MusicLoopsJoinSmoothly) {
  for (const AudioClip& c : *clips_) {
    if (!IsMusic(c)) continue;
    const auto& s = c.samples;
    double seconds = static_cast<double>(s.size()) / c.sampleRate;
    EXPECT_GE(seconds, 8.0) << c.name;
    EXPECT_LE(seconds, 16.0) << c.name;
    // The step from the last sample back to the first is no larger than the music's own.
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Puts the 99th-percentile step in its place without a full sort. The largest step would be
    // too lenient a limit, as one sharp drum hit could set it.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    int typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), typical) << c.name;
    // And the music sounds at the join rather than pausing there.
    size_t edge = static_cast<size_t>(c.sampleRate / 20);
    // The edge is 50 ms, 2205 samples, and its peak must be above 655.
    EXPECT_GT(Peak(s, 0, edge), kFullScale / 50) << c.name;
    EXPECT_GT(Peak(s, s.size() - edge, s.size()), kFullScale / 50) << c.name;
  }
}

TEST(PetVoice, UnknownVoiceIsNamed) {
  // The numbers just outside the range on either side, 0 and 5.
  for (int n : {0, kPetVoices + 1}) {
    try {
      PetVoice(n);
      // Reached only if nothing was thrown.
      ADD_FAILURE() << n;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("pet voice " + std::to_string(n)), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace sp::clips
