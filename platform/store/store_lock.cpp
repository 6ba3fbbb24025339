#include "platform/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/store/store_files.h"

namespace sp {

namespace {

// The locks this process holds, by the path they were taken with: the store follows a file
// replaced under the same name.
std::mutex heldMutex;
std::map<std::string, StoreLock*>& Held() {
  static std::map<std::string, StoreLock*> held;
  return held;
}

// Opens the file at `path`, following links; for reading when it cannot be written, since a
// lock taken on a file opened for reading excludes just as well.
int OpenFile(const std::string& path, std::string& error) {
  int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + " is " + store_files::KindOf(st.st_mode) + ", not a progress file";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// One line for every lock that cannot be taken; another copy's is the usual one.
bool StoreLock::Lock(int fd, std::string& error) {
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  error = errno == EWOULDBLOCK ? "the game is already running with the store " + path_
                               : "cannot lock the store " + path_ + ": " + std::strerror(errno);
  return false;
}

std::unique_ptr<StoreLock> StoreLock::Take(const std::string& storePath, std::string& refusal) {
  if (storePath.empty()) {
    refusal =
        "no place for the progress store: HOME is not set and this user has no home "
        "folder; name the file with --store PATH";
    return nullptr;
  }
  if (!store_files::RegularOrAbsent(storePath, refusal)) return nullptr;
  // The file locked must be the one the name leads to once the lock is held: a copy ending may
  // have removed the empty file it made between this copy's open and its lock.
  for (int tries = 0;; ++tries) {
    const bool existed = store_files::Exists(storePath);
    std::string error;
    if (!store_files::MakeParentDirs(storePath, error) ||
        !store_files::CreateIfMissing(storePath, error)) {
      refusal = "cannot lock the store " + storePath + ": " + error;
      return nullptr;
    }
    const int fd = OpenFile(storePath, error);
    if (fd < 0) {
      refusal = "cannot lock the store " + storePath + ": " + error;
      return nullptr;
    }
    struct stat st {};
    fstat(fd, &st);
    std::unique_ptr<StoreLock> lock(
        new StoreLock(storePath, fd, st.st_dev, st.st_ino, !existed && st.st_size == 0));
    if (!lock->Lock(fd, refusal)) {
      lock->made_ = false;  // another copy's file now: never removed by this one
      return nullptr;
    }
    struct stat now {};
    if (tries < 10 &&
        (stat(storePath.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino))
      continue;
    std::lock_guard guard(heldMutex);
    Held()[storePath] = lock.get();
    return lock;
  }
}

StoreLock::StoreLock(std::string path, int fd, dev_t dev, ino_t ino, bool made)
    : path_(std::move(path)), fd_(fd), dev_(dev), ino_(ino), made_(made) {}

StoreLock::~StoreLock() {
  {
    std::lock_guard guard(heldMutex);
    auto it = Held().find(path_);
    if (it != Held().end() && it->second == this) Held().erase(it);
  }
  // A run that stopped before its store opened (faulty content) leaves no empty file behind.
  struct stat st {};
  if (made_ && stat(path_.c_str(), &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_ &&
      st.st_size == 0 && !store_files::Exists(path_ + "-wal"))
    unlink(path_.c_str());
  if (fd_ >= 0) close(fd_);
}

bool StoreLock::Follow(const std::string& storePath, std::string& error) {
  std::lock_guard guard(heldMutex);
  auto it = Held().find(storePath);
  if (it == Held().end()) return true;
  StoreLock& lock = *it->second;
  struct stat st {};
  if (stat(storePath.c_str(), &st) != 0) {
    error = "cannot lock the store " + storePath + ": " + std::strerror(errno);
    return false;
  }
  if (st.st_dev == lock.dev_ && st.st_ino == lock.ino_) return true;
  const int fd = OpenFile(storePath, error);
  if (fd < 0) return false;
  if (!lock.Lock(fd, error)) {
    close(fd);
    return false;
  }
  fstat(fd, &st);
  // The old file is gone from this name; its lock guards nothing any more.
  close(lock.fd_);
  lock.fd_ = fd;
  lock.dev_ = st.st_dev;
  lock.ino_ = st.st_ino;
  lock.made_ = false;
  return true;
}

}  // namespace sp
