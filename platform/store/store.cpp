#include "platform/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// The change of `key` in `changes`, or its end.
template <class Changes>
auto ChangeOf(Changes& changes, std::string_view key) {
  return std::find_if(changes.begin(), changes.end(),
                      [key](const auto& change) { return change.first == key; });
}

}  // namespace

void StoreChanges::Set(std::string_view key, int32_t value) {
  auto it = ChangeOf(changes_, key);
  if (it != changes_.end())
    it->second = value;
  else
    changes_.emplace_back(std::string(key), value);
}

int32_t StoreChanges::Read(Store& store, std::string_view key) const {
  auto it = ChangeOf(changes_, key);
  return it != changes_.end() ? it->second : store.Read(key);
}

void StoreChanges::Commit(Store& store) {
  if (changes_.empty()) return;
  std::vector<std::pair<std::string_view, int32_t>> values(changes_.begin(), changes_.end());
  store.WriteAll(values);
  changes_.clear();
}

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
