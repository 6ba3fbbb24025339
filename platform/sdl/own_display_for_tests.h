#pragma once
// Test support for the window tests: a virtual X display of their own.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern "C" char** environ;

namespace sp {

// A virtual X display of its own for a run without one: Xvfb picks a free display number and
// writes it to a pipe (-displayfd), so parallel test processes never collide. Empty `error`
// when the display is up.
class OwnDisplay {
 public:
  explicit OwnDisplay(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
      error = "pipe failed";
      return;
    }
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",    "-displayfd", fd.c_str(),    "-nolisten", "tcp",
                          "-screen", "0",          "720x1280x24", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    int failed = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    while (!failed && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (failed || number.empty()) {
      error = "no DISPLAY and Xvfb could not start (install xvfb: scripts/install-deps test)";
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  // Xvfb goes with the test process.
  ~OwnDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

 private:
  pid_t pid_ = 0;
};

}  // namespace sp
