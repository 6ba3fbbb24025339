/*
 * Guards a store path with a non-blocking flock on a file beside it, held through an open
 * descriptor. A null result always comes with a refusal, while an object holding -1 lets the run
 * continue without a lock. The path is checked first, so a refused one gains neither directories
 * nor a lock file.
 */
#include "platform/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/store/store_files.h"

namespace sp {

std::unique_ptr<StoreLock> StoreLock::Take(const std::string& storePath, std::string& refusal) {
  if (storePath.empty()) {
    refusal =
        "no place for the progress store: HOME is not set and this user has no home "
        "folder; name the file with --store PATH";
    return nullptr;
  }
  if (!store_files::RegularOrAbsent(storePath, refusal)) return nullptr;
  const std::string lockPath = storePath + ".lock";
  std::string ignored;
  int fd = -1;
  if (store_files::MakeParentDirs(storePath, ignored)) {
    fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A lock taken on a file opened for reading excludes just as well.
    if (fd < 0) fd = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (fd < 0) return std::unique_ptr<StoreLock>(new StoreLock(-1));
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    if (busy) {
      refusal = "the game is already running with the store " + storePath;
      return nullptr;
    }
    fd = -1;  // no locking on this file system
  }
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() {
  // Closing the descriptor releases the lock; the lock file itself stays for the next run.
  if (fd_ >= 0) close(fd_);
}

}  // namespace sp
