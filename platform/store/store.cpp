#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace sp {

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Empty when there is none: the working folder is no place for a player's progress.
std::string HomeDir() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return "";
}

}  // namespace

std::string DefaultStorePath() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  std::string data = Env("XDG_DATA_HOME");
  if (data.empty() || data.front() != '/') {
    const std::string home = HomeDir();
    if (home.empty()) return "";
    data = home + "/.local/share";
  }
  return data + "/starpaw/progress.db";
}

}  // namespace sp
