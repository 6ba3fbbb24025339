#pragma once
// `--headless --script FILE`: the real game on a virtual clock, driven by a script.
#include <ostream>
#include <string>

#include "platform/core/application.h"
#include "platform/headless/session_runner.h"

namespace sp {

// Reads and parses the script, runs it, returns the exit code: 0 passed, 1 an expectation
// failed, 2 the script could not be read or parsed (one "error ..." line on `err`).
// `start` runs once the session listens to the log, before the first command.
int RunSessionFile(Application& app, const std::string& scriptPath, SessionHooks hooks,
                   const std::function<void()>& start, std::ostream& out, std::ostream& err);

}  // namespace sp
