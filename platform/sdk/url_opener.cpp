/*
 * Checks web links and hands them to xdg-open without waiting for it. Open starts the program and
 * keeps its process id in children_; Reap later collects the processes that have ended and reports
 * failures. The failure callback can therefore run inside Open, when the program cannot start, or
 * some frames later from Reap.
 */
#include "platform/sdk/url_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

extern char** environ;

namespace sp {

namespace {

constexpr size_t kMaxUrl = 2048;

// The prefix must be given in lower case, since only the characters of s are lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// One line naming the refused link, shortened so a huge value cannot flood the log.
bool Refuse(Log& log, std::string_view url) {
  std::string shown(url.substr(0, 200));
  // Control characters become question marks, so a link holding a line break still gives a single
  // log line.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  log.Warning("url: refusing to open \"" + shown + (url.size() > 200 ? "...\"" : "\"") +
              ": not an http(s) link");
  return false;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (url.size() > kMaxUrl || rest.empty() || rest[0] == '/' || rest[0] == '?' || rest[0] == '#')
    return false;
  // Bytes from 0x80 up are accepted, so a link with UTF-8 letters passes.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

// argv must hold at least the program name, as args[0] is what gets looked up. The pointers in
// args refer to argv's own strings, which outlive the spawn call.
int SpawnProgram(const std::vector<std::string>& argv, std::string* error) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  // A child inherits the signal mask of the thread that starts it; the empty mask keeps signals
  // blocked in the game from staying blocked in the handler.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &files, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, so the text comes from rc and not from errno.
    if (error) *error = std::strerror(rc);
    return -1;
  }
  return pid;
}

XdgUrlOpener::XdgUrlOpener(Log& log, Spawner spawn, std::function<void()> onFailed)
    : log_(log), spawn_(std::move(spawn)), onFailed_(std::move(onFailed)) {}

// Collects the handlers that have already ended and leaves the others running. This can still call
// onFailed_, so whatever the callback uses must outlive the opener.
XdgUrlOpener::~XdgUrlOpener() {
  Reap();
}

bool XdgUrlOpener::Open(const std::string& url) {
  if (!IsWebUrl(url)) return Refuse(log_, url);
  std::string error;
  int pid = spawn_({"xdg-open", url}, &error);
  if (pid < 0) {
    log_.Warning("url: cannot run xdg-open: " + error);
    if (onFailed_) onFailed_();
    return false;
  }
  children_.push_back(pid);
  return true;
}

void XdgUrlOpener::Reap() {
  int failures = 0;
  // waitpid gives 0 for a child still running, which stays listed, and the pid for one that has
  // ended. ECHILD means there is no such child to wait for, so the entry is dropped without a
  // warning.
  std::erase_if(children_, [&](int pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      log_.Warning(WIFEXITED(status)
                       ? "url: xdg-open found no browser (exit status " +
                             std::to_string(WEXITSTATUS(status)) + ")"
                       : "url: xdg-open was stopped by signal " + std::to_string(WTERMSIG(status)));
      ++failures;
    }
    return r == pid || (r < 0 && errno == ECHILD);
  });
  // Several failures found in one pass give a warning each but a single callback. It runs after
  // the list has been walked, so a callback that opens another link does not change children_
  // halfway through.
  if (failures && onFailed_) onFailed_();
}

bool ListUrlOpener::Open(const std::string& url) {
  if (!IsWebUrl(url)) return Refuse(log_, url);
  opened.push_back(url);
  return true;
}

}  // namespace sp
