#pragma once
// Locating the game's fonts through fontconfig, so no path is baked in.
#include <fontconfig/fontconfig.h>

#include <string>

namespace sp {

class FontFinder {
 public:
  // Loads fontconfig's configuration (a few milliseconds), kept only while the finder lives:
  // fontconfig's global one would stay for the life of the process.
  FontFinder() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontFinder() {
    if (config_) FcConfigDestroy(config_);
  }
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The file of the font matching `pattern` (e.g. "DejaVu Sans:bold"). Fontconfig always
  // offers some font; a match of another family, or lighter than a requested weight, counts
  // as not found. On failure returns "" and sets `error` to one line naming the font.
  std::string Find(const std::string& pattern, std::string& error);

 private:
  FcConfig* config_;
};

}  // namespace sp
