#pragma once
// The command line and the run folder of the programs that play the whole game headless with the
// seeded random player (starpaw-soak, starpaw-walk): one set of options, one way to read them.
#include <cstdint>
#include <functional>
#include <string>

namespace CLI {
class App;
}

namespace sp {

struct PlayedRunOptions {
  int64_t count = 20000;  // what the run lasts: frames (the soak) or moves (the walk)
  uint64_t seed = 1;
  std::string content;    // the game's content folder, absolute once read
  int64_t traceFrom = 0;  // print each move from this frame or move on (0: none)
  std::string keep;       // play in this new folder and keep it; empty: a temporary one
};

// What tells one program's command line from the other's.
struct PlayedRunCommandLine {
  std::string about;      // the program's one-line description
  std::string countName;  // "--frames", "--steps"
  std::string countHelp;
  std::string traceHelp;
  // Adds the program's own options.
  std::function<void(CLI::App&)> more;
};

// Reads the command line into `options` (holding the defaults). Returns -1 to go on, else the
// exit status to leave with (0 after --help, 2 on a bad command line, with its line printed).
int ReadPlayedRun(int argc, char** argv, const PlayedRunCommandLine& line,
                  PlayedRunOptions& options);

// The folder a run plays in, made current (the screenshot keys write under the working folder):
// `keep` when given, made new and kept; else a new one under the system's temporary folder named
// `prefix` + "-XXXXXX", removed with this object. Made() is false, with one line on stderr, when
// it cannot be made.
class RunFolder {
 public:
  RunFolder(const std::string& prefix, const std::string& keep);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace sp
