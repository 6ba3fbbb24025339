#pragma once
// One copy of the game per store. Each copy keeps the values it read in memory and writes them
// back, so a second copy on the same file would roll the first one's progress back; the second
// copy therefore stops before it opens anything.
//
// The lock is on the database file itself (an flock on an open descriptor of it), so every name
// that reaches the file meets it: the same path, a relative one, a symbolic link, a hard link.
// SQLite's own locks are fcntl locks, which flock does not touch.
#include <sys/types.h>

#include <memory>
#include <string>

namespace sp {

class StoreLock {
 public:
  // Creates the store file (mode 0600, and its folders) if it is missing and takes an exclusive
  // lock on it, held while the object lives. Returns null, with one line in `refusal`, when
  // another copy holds it, when `storePath` is empty (no default path, see DefaultStorePath),
  // when it names something other than a progress file (a directory, a device, a FIFO, a
  // socket), or when the file cannot be made, opened or locked (a full file system, a read-only
  // folder, a file system without locks): the game never runs unlocked.
  static std::unique_ptr<StoreLock> Take(const std::string& storePath, std::string& refusal);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return fd_ >= 0; }

  // For the store, when the file at `storePath` may be another than the one locked (moved aside
  // as corrupt, or deleted and made again): locks the file now there, if this process holds the
  // lock of `storePath`. False, with `error`, when another copy holds the new file. True with no
  // lock of this process on the path (tools and tests open stores unlocked).
  static bool Follow(const std::string& storePath, std::string& error);

 private:
  StoreLock(std::string path, int fd, dev_t dev, ino_t ino, bool made);
  bool Lock(int fd, std::string& error);

  std::string path_;
  int fd_;
  dev_t dev_;
  ino_t ino_;
  bool made_;  // the file was made by Take, empty
};

}  // namespace sp
