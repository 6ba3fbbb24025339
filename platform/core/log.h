#pragma once
// Plain-text log at two levels. Lines go to every attached sink: stderr and the log file in the
// game, a capture sink in tests.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

enum class LogLevel { Info, Warning };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Write(LogLevel level, std::string_view line) {
    for (auto& sink : sinks_) sink(level, line);
  }
  // Returns an id usable with RemoveSink.
  int AddSink(Sink sink) {
    sinks_.push_back(std::move(sink));
    return static_cast<int>(sinks_.size()) - 1;
  }
  void ClearSinks() { sinks_.clear(); }

 private:
  std::vector<Sink> sinks_;
};

// Keeps every line written while it is attached; tests read `lines`.
struct LogCapture {
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
  explicit LogCapture(Log& log) {
    log.AddSink([this](LogLevel l, std::string_view t) { lines.push_back({l, std::string(t)}); });
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
  }
};

// Sink that prints "log info: ..." / "log warning: ..." to stderr.
void AddStderrSink(Log& log);
// Sink that appends lines to a file; returns false when the file cannot be opened.
bool AddFileSink(Log& log, const std::string& path);

}  // namespace sp
