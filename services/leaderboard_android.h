#pragma once
// The game service: activated on the first frame; shows its leaderboard screen and reports the
// player's best, the stored "TopStar".
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace sp {

class LeaderboardAndroid : public Component {
 public:
  static inline LeaderboardAndroid* Instance = nullptr;

  std::string idLeaderboard;  // the board with the game service (a setting)

  void Awake() override { Instance = this; }
  void Start() override;
  ~LeaderboardAndroid() override;

  // Signs the player in first when needed; the screen opens whether or not sign-in succeeds.
  void ShowLeaderboardsUI();
  void AddScoreToLeaderboard_Custom();
  void AddScoreToLeaderboard(const std::string& leaderboardId, int64_t score);
  void SignIn();
};

}  // namespace sp
