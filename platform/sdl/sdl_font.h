#pragma once
// Locating the game's fonts through fontconfig, so no path is baked in.
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <string>

namespace sp {

class FontFinder {
 public:
#ifdef __EMSCRIPTEN__
  // The browser build has no fontconfig: its page preloads the game's fonts into /fonts.
  FontFinder() = default;
#else
  // Loads fontconfig's configuration (a few milliseconds), kept only while the finder lives:
  // fontconfig's global one would stay for the life of the process.
  FontFinder() : config_(FcInitLoadConfigAndFonts()) {}
  ~FontFinder() {
    if (config_) FcConfigDestroy(config_);
  }
#endif
  FontFinder(const FontFinder&) = delete;
  FontFinder& operator=(const FontFinder&) = delete;

  // The file of the font matching `pattern` (e.g. "DejaVu Sans:bold"). Fontconfig always
  // offers some font; a match of another family, or lighter than a requested weight, counts
  // as not found. On failure returns "" and sets `error` to one line naming the font.
  std::string Find(const std::string& pattern, std::string& error);

#ifndef __EMSCRIPTEN__
 private:
  FcConfig* config_;
#endif
};

}  // namespace sp
