#pragma once
// The analytics events file: one JSON object per line, each written to the file as soon as it
// is logged. A file that cannot be written costs the events, never the game.
#include <string>

#include "platform/core/log.h"

namespace sp {

class EventsFile {
 public:
  // An empty path keeps no events. The file (mode 0600) and its folder are made when needed.
  EventsFile(std::string path, Log& log);
  ~EventsFile();
  EventsFile(const EventsFile&) = delete;
  EventsFile& operator=(const EventsFile&) = delete;

  // Appends `line` and a newline. On failure logs one warning (until a later line succeeds).
  bool Append(const std::string& line);

 private:
  bool Fail(const std::string& why);

  std::string path_;
  Log& log_;
  int fd_ = -1;
  bool warned_ = false;
};

}  // namespace sp
