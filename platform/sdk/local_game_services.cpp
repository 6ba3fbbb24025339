/*
 * Answers the game service calls locally: signing in succeeds at once, scores go straight to the
 * table and the screen lists its bests. Each call is recorded first, and callbacks run before the
 * call returns.
 */
#include "platform/sdk/local_game_services.h"

namespace sp {

GamesClientConfig LocalGameServices::BuildConfig() {
  recorder_.Call("leaderboard.config");
  return {};
}

void LocalGameServices::InitializeInstance(const GamesClientConfig&) {
  recorder_.Call("leaderboard.initialize");
}

void LocalGameServices::Activate() {
  recorder_.Call("leaderboard.activate");
}

bool LocalGameServices::IsAuthenticated() {
  recorder_.Call("leaderboard.isAuthenticated");
  return signedIn_;
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  recorder_.Call("leaderboard.authenticate");
  // Set before the callback, which may ask IsAuthenticated.
  signedIn_ = true;
  if (done) done(true);
}

void LocalGameServices::ShowLeaderboardUI() {
  recorder_.Call("leaderboard.show");
  // Asked again while open: the panel is rebuilt with the current bests.
  if (panel_) overlays_.Close(panel_);
  OverlayLayer::Modal m = overlays_.OpenLeaderboard(table_.All());
  panel_ = m.root;
  // The listener remembers its own panel's root, so a late dismissal of a replaced panel cannot
  // clear the pointer to the new one.
  m.dismiss->AddListener([this, root = m.root] {
    if (panel_ == root) panel_ = nullptr;
  });
}

void LocalGameServices::ReportScore(int64_t score, const std::string& board,
                                    std::function<void(bool)> done) {
  recorder_.Call("leaderboard.report " + std::to_string(score));
  bool recorded = table_.Report(board, score);
  if (done) done(recorded);
}

}  // namespace sp
