#include "platform/headless/run_session.h"

#include <fstream>
#include <sstream>

namespace sp {

int RunSessionFile(Application& app, const std::string& scriptPath, SessionHooks hooks,
                   const std::function<void()>& start, std::ostream& out, std::ostream& err) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    err << "error: " << scriptPath << ": cannot be read\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto script = ParseSession(text.str(), &error);
  if (!script) {
    err << error << '\n';
    return 2;
  }
  if (!hooks.frame) hooks.frame = [&app](const InputSnapshot& i) { app.Frame(SessionRunner::kFrame, i); };
  SessionRunner runner(app.engine(), std::move(hooks), out);
  if (start) start();
  return runner.Run(*script);
}

}  // namespace sp
