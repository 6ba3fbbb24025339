#pragma once
// The local leaderboard: the best score per board, in table `leaderboard` of the progress
// store's database file, through a connection of its own. The file is opened on first use, when
// the progress store has made it; without a usable file the scores last for this run only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace sp {

class LeaderboardTable {
 public:
  // An empty path keeps the scores in memory.
  LeaderboardTable(std::string path, Log& log);
  ~LeaderboardTable();
  LeaderboardTable(const LeaderboardTable&) = delete;
  LeaderboardTable& operator=(const LeaderboardTable&) = delete;

  // Keeps the better of `score` and the stored best. False when it could not be saved (it still
  // counts for this run).
  bool Report(const std::string& board, int64_t score);
  // Every board and its best, boards sorted.
  std::vector<std::pair<std::string, int64_t>> All();

 private:
  bool Open();
  void Warn(const std::string& why);

  struct Connection;
  std::string path_;
  Log& log_;
  std::unique_ptr<Connection> db_;
  bool tried_ = false;
  std::map<std::string, int64_t> best_;
};

}  // namespace sp
