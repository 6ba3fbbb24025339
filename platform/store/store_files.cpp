/*
 * Prepares the path of a store file on disk and moves a bad file out of the way, using plain POSIX
 * calls. The folders must exist before the file can be created, so MakeParentDirs has to come
 * before CreateIfMissing on a new path. Failures come back as false with a message in `error`,
 * while a failed directory sync is ignored. No state is kept between calls, so each one looks at
 * the disk afresh.
 */
#include "platform/store/store_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace sp::store_files {

namespace {

std::string Reason(const std::string& what, const std::string& path) {
  // Reads errno, so it must run right after the call that failed.
  return what + " " + path + ": " + std::strerror(errno);
}

// "progress.db" gives ".", "/a.db" gives "/" and "/a/b.db" gives "/a".
std::string DirOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new or renamed directory entry survives a power cut only once its directory is synced.
void SyncDir(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

}  // namespace

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool RegularOrAbsent(const std::string& path, std::string& error) {
  // A second look: another copy may create the file between the two calls of the first.
  for (int look = 0; look < 2; ++look) {
    struct stat st;
    // stat follows links, so a link to a regular file passes.
    if (stat(path.c_str(), &st) == 0) {
      if (S_ISREG(st.st_mode)) return true;
      error = path + " is " + KindOf(st.st_mode) + ", not a progress file";
      return false;
    }
    if (errno != ENOENT) break;
    // lstat tells a path with nothing there, which is fine, from a link whose target is missing.
    if (lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      break;
    }
    if (S_ISLNK(st.st_mode)) {
      error = path + " is a link to nothing, not a progress file";
      return false;
    }
  }
  error = Reason("cannot inspect", path);
  return false;
}

bool MakeParentDirs(const std::string& path, std::string& error) {
  const std::string dir = DirOf(path);
  // For "/a/b" this makes "/a", then "/a/b"; the search starts at 1 to skip the root slash.
  for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
    const std::string prefix = dir.substr(0, end);
    if (mkdir(prefix.c_str(), 0700) == 0) {
      SyncDir(DirOf(prefix));
    } else if (errno != EEXIST) {
      error = Reason("cannot create directory", prefix);
      return false;
    }
    if (end == std::string::npos) break;
  }
  struct stat st;
  // EEXIST also comes back when a plain file has the name, so the last folder is checked here.
  if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "not a directory: " + dir;
    return false;
  }
  return true;
}

bool CreateIfMissing(const std::string& path, std::string& error) {
  // O_EXCL lets just one of two racing processes create the file; the other gets EEXIST, which
  // counts as success.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return true;
    error = Reason("cannot create", path);
    return false;
  }
  fchmod(fd, 0600);  // the umask must not widen or narrow it
  fsync(fd);
  close(fd);
  SyncDir(DirOf(path));
  return true;
}

bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  // A link is not moved (its target stays where it is), nor is a directory, device or FIFO.
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) {
    error = Reason("cannot inspect", path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + " is " + KindOf(st.st_mode) + ", not a regular file";
    return false;
  }
  const std::string base = path + ".corrupt-" + LocalTimestamp();
  aside = base;
  // rename silently replaces an existing target, so a taken name moves on to "-2", then "-3".
  for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n)
    aside = base + "-" + std::to_string(n);
  if (rename(path.c_str(), aside.c_str()) != 0) {
    error = Reason("cannot rename", path);
    return false;
  }
  // A -wal left behind would be replayed into the fresh database.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path + suffix;
    // Either side file may be absent, so ENOENT is no failure.
    if (rename(from.c_str(), (aside + suffix).c_str()) != 0 && errno != ENOENT) {
      error = Reason("cannot rename", from);
      return false;
    }
  }
  SyncDir(DirOf(path));
  return true;
}

}  // namespace sp::store_files
