#pragma once
// Where the game's content is: an installed copy keeps it at <exe>/../share/starpaw/content; a
// build tree uses `buildTreeDir`, the source tree's.
#include <filesystem>
#include <string>

namespace sp {

inline std::string FindContentDir(const std::string& buildTreeDir) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = exe.parent_path().parent_path() / "share" / "starpaw" / "content";
    if (std::filesystem::exists(installed / "settings.json", ec)) return installed.string();
  }
  return buildTreeDir;
}

}  // namespace sp
