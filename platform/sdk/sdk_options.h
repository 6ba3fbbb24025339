#pragma once
// How the local SDKs behave in this run: chosen on the command line for scripted sessions.
#include <optional>
#include <string>
#include <string_view>

namespace sp {

enum class RewardOutcome { Finished, Skipped, Failed };

struct SdkOptions {
  bool adsFill = true;  // --ads fill|nofill: banners and interstitials load, or fail to
  // --reward: how the viewer ends a video. Finished: watches the countdown to its end (unless
  // Skip is pressed); skipped: presses Skip after skipAfterSeconds; failed: the show fails.
  RewardOutcome reward = RewardOutcome::Finished;
  bool rewardedSupported = true;
  bool launchLinks = true;   // false in tests and headless runs: links are listed, not opened
  bool recordCalls = false;  // keep the lines `print events` shows
  std::string eventsPath;    // analytics JSON lines; empty: not kept
  std::string databasePath;  // the progress store's file, for the leaderboard; empty: memory
  // Delays, in seconds of real (unscaled) time, and frames.
  float loadSeconds = 0.5f;
  float videoSeconds = 5;
  float skipAfterSeconds = 1;
  int socialInitFrames = 3;
};

// Values of --ads and --reward; nothing for an unknown word.
std::optional<bool> ParseAdsFill(std::string_view word);
std::optional<RewardOutcome> ParseRewardOutcome(std::string_view word);

}  // namespace sp
