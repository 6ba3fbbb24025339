#pragma once
// The analytics events file: one JSON object per line, each written to the file as soon as it
// is logged. A file that cannot be written costs the events, never the game.
#include <cstddef>
#include <string>

#include "platform/core/log.h"

namespace sp {

class EventsFile {
 public:
  // Past this a line would make the file larger: it is renamed to `<path>.1`, replacing the
  // older one, and a new file is begun, so the events of a long life take at most about twice
  // this.
  static constexpr size_t kDefaultMaxBytes = size_t{1} << 20;

  // An empty path keeps no events. The file (mode 0600) and its folder are made when needed.
  // Only a regular file is used: a symbolic link, a FIFO, a device or a directory at `path` gets
  // one warning and the run keeps no events.
  EventsFile(std::string path, Log& log, size_t maxBytes = kDefaultMaxBytes);
  ~EventsFile();
  EventsFile(const EventsFile&) = delete;
  EventsFile& operator=(const EventsFile&) = delete;

  // Appends `line` and a newline. On failure logs one warning (until a later line succeeds).
  bool Append(const std::string& line);

 private:
  bool Fail(const std::string& why);
  bool Open(std::string& why);

  std::string path_;
  Log& log_;
  size_t maxBytes_;
  int fd_ = -1;
  bool refused_ = false;  // the path holds something other than a regular file
  size_t size_ = 0;
  bool warned_ = false;
};

}  // namespace sp
