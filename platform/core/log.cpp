/*
 * Provides the log's stderr and file sinks, which share one prefix per level.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

namespace sp {

namespace {
const char* Prefix(LogLevel l) {
  return l == LogLevel::Info ? "log info: " : "log warning: ";
}
}  // namespace

void AddStderrSink(Log& log) {
  log.AddSink([](LogLevel l, std::string_view t) { std::cerr << Prefix(l) << t << '\n'; });
}

bool AddFileSink(Log& log, const std::string& path) {
  // std::function needs a copyable target and a stream cannot be copied, so the sink shares
  // ownership of it.
  auto file = std::make_shared<std::ofstream>(path, std::ios::app);
  if (!*file) return false;
  log.AddSink([file](LogLevel l, std::string_view t) {
    *file << Prefix(l) << t << '\n' << std::flush;
  });
  return true;
}

}  // namespace sp
