#include "platform/sdk/events_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sp {

EventsFile::EventsFile(std::string path, Log& log, size_t maxBytes)
    : path_(std::move(path)), log_(log), maxBytes_(maxBytes) {}

EventsFile::~EventsFile() {
  if (fd_ >= 0) close(fd_);
}

bool EventsFile::Fail(const std::string& why) {
  if (!warned_)
    log_.Warning("events: " + path_ + ": " + why + "; analytics events are not being saved");
  warned_ = true;
  return false;
}

bool EventsFile::Open() {
  std::error_code ec;
  auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) return false;
  struct stat st {};
  regular_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  size_ = regular_ ? static_cast<size_t>(st.st_size) : 0;
  return true;
}

bool EventsFile::Append(const std::string& line) {
  if (path_.empty()) return false;
  if (fd_ < 0 && !Open()) return Fail(std::strerror(errno));
  // The whole line in one write: with O_APPEND lines of two writers do not interleave.
  std::string out = line + '\n';
  if (regular_ && size_ > 0 && size_ + out.size() > maxBytes_) {
    close(fd_);
    fd_ = -1;
    // Should the rename fail, the same file goes on growing rather than losing events.
    rename(path_.c_str(), (path_ + ".1").c_str());
    if (!Open()) return Fail(std::strerror(errno));
  }
  size_t done = 0;
  while (done < out.size()) {
    ssize_t n = write(fd_, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = n < 0 ? std::strerror(errno) : "nothing was written";
      close(fd_);  // reopened for the next line, in case the file was moved away
      fd_ = -1;
      return Fail(why);
    }
    done += static_cast<size_t>(n);
    size_ += static_cast<size_t>(n);
  }
  warned_ = false;
  return true;
}

}  // namespace sp
