#include "platform/headless/run_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace sp {

namespace {

// Far past any script written by hand or recorded.
constexpr size_t kMaxScriptBytes = size_t{4} << 20;

// The script's text, or one line on why it cannot be used: a FIFO is refused rather than waited
// on, a device rather than read for ever.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0) {
    error = path + ": cannot be read";
    if (fd >= 0) close(fd);
    return false;
  }
  const bool regular = S_ISREG(st.st_mode);
  if (!regular) error = path + ": not a regular file";
  for (char buf[65536]; regular;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) error = path + ": cannot be read";
      break;
    }
    text.append(buf, size_t(n));
    if (text.size() > kMaxScriptBytes) {
      error = path + ": more than " + std::to_string(kMaxScriptBytes) + " bytes";
      break;
    }
  }
  close(fd);
  return error.empty();
}

}  // namespace

int RunSessionFile(Application& app, const std::string& scriptPath, SessionHooks hooks,
                   const std::function<void()>& start, std::ostream& out, std::ostream& err) {
  std::string text, readError;
  if (!ReadScript(scriptPath, text, readError)) {
    err << "error: " << readError << '\n';
    return 2;
  }
  std::string error;
  auto script = ParseSession(text, &error);
  if (!script) {
    err << error << '\n';
    return 2;
  }
  if (!hooks.frame)
    hooks.frame = [&app](const InputSnapshot& i) { app.Frame(SessionRunner::kFrame, i); };
  SessionRunner runner(app.engine(), std::move(hooks), out);
  if (start) start();
  return runner.Run(*script);
}

}  // namespace sp
