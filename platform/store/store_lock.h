#pragma once
// One copy of the game per store. Each copy keeps the values it read in memory and writes them
// back, so a second copy on the same file would roll the first one's progress back; the second
// copy therefore stops before it opens anything.
#include <memory>
#include <string>

namespace sp {

class StoreLock {
 public:
  // Takes an advisory lock on `<storePath>.lock` (created beside the store with mode 0600) and
  // holds it while the object lives. Returns null, with one line in `refusal`, when another copy
  // holds it, when `storePath` is empty (no default path, see DefaultStorePath) or when it
  // names something other than a progress file (a directory, a device, a FIFO, a socket). When no
  // lock file can be made (a read-only folder) the store cannot be written either, and the run goes
  // on unlocked.
  static std::unique_ptr<StoreLock> Take(const std::string& storePath, std::string& refusal);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace sp
