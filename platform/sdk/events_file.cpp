#include "platform/sdk/events_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/store/store_files.h"

namespace sp {

EventsFile::EventsFile(std::string path, Log& log, size_t maxBytes)
    : path_(std::move(path)), log_(log), maxBytes_(maxBytes) {}

EventsFile::~EventsFile() {
  if (fd_ >= 0) close(fd_);
}

bool EventsFile::Fail(const std::string& why) {
  // Something other than a regular file stays so: the run keeps no events rather than trying
  // it again at every line.
  refused_ = why.ends_with("not a regular file");
  if (!warned_)
    log_.Warning("events: " + path_ + ": " + why + "; analytics events are not being saved");
  warned_ = true;
  return false;
}

// A symbolic link is not followed (the lines would land in its target) and a FIFO is not waited
// on (open would block until a reader came); only a regular file takes the lines.
bool EventsFile::Open(std::string& why) {
  std::error_code ec;
  auto folder = std::filesystem::path(path_).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
             0600);
  struct stat st {};
  if (fd_ < 0) {
    // ELOOP: a link; ENXIO: a FIFO with no reader, or a socket.
    const int err = errno;
    const bool odd = (err == ELOOP || err == ENXIO) && lstat(path_.c_str(), &st) == 0;
    why = odd ? std::string(store_files::KindOf(st.st_mode)) + ", not a regular file"
              : std::strerror(err);
    return false;
  }
  const bool stated = fstat(fd_, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    why = stated ? std::string(store_files::KindOf(st.st_mode)) + ", not a regular file"
                 : std::strerror(errno);
    close(fd_);
    fd_ = -1;
    return false;
  }
  // Writes to a regular file never wait; the flag only kept the open from blocking.
  fcntl(fd_, F_SETFL, O_APPEND);
  size_ = static_cast<size_t>(st.st_size);
  return true;
}

bool EventsFile::Append(const std::string& line) {
  if (path_.empty()) return false;
  if (refused_) return false;  // warned once already
  std::string why;
  if (fd_ < 0 && !Open(why)) return Fail(why);
  // The whole line in one write: with O_APPEND lines of two writers do not interleave.
  std::string out = line + '\n';
  if (size_ > 0 && size_ + out.size() > maxBytes_) {
    close(fd_);
    fd_ = -1;
    // Should the rename fail, the same file goes on growing rather than losing events.
    rename(path_.c_str(), (path_ + ".1").c_str());
    if (!Open(why)) return Fail(why);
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
