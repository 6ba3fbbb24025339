/*
 * Writes a file so that readers find either the old content or the complete new one, and creates
 * folders. Callers may pass null when they do not want the reason for a fault.
 */
#include "platform/core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sp {

namespace {

void SetError(std::string* error, std::string line) {
  if (error) *error = std::move(line);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
  std::string tmp = path + ".tmp-XXXXXX";
  // mkstemp replaces the X's in tmp with the name it chose, which the rename needs later.
  int fd = mkstemp(tmp.data());
  if (fd < 0) {
    SetError(error, path + ": cannot write: " + std::strerror(errno));
    return false;
  }
  auto fail = [&](bool open) {
    // Saved first, because close and unlink may overwrite errno.
    int err = errno;
    if (open) close(fd);
    unlink(tmp.c_str());
    SetError(error, path + ": cannot write: " + std::strerror(err));
    return false;
  };
  // mkstemp creates the file readable by its owner alone.
  if (fchmod(fd, 0644) != 0) return fail(true);
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(true);
    // write may take only part of the text; the loop goes on from there.
    done += size_t(n);
  }
  if (fsync(fd) != 0) return fail(true);
  // After a failed close the descriptor must not be closed again, hence false.
  if (close(fd) != 0) return fail(false);
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail(false);
  // The rename itself is durable only once the folder is synced.
  std::string dir = std::filesystem::path(path).parent_path().string();
  int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

bool MakeFolder(const std::string& path, std::string* reason) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories also returns false for a folder that already exists, so only the error code
  // tells a fault.
  if (!ec) return true;
  SetError(reason, ec.message());
  return false;
}

}  // namespace sp
