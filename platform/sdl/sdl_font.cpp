/*
 * Resolves a font pattern to a file path, or to an empty string plus an error. The browser build
 * answers from a fixed pair of patterns. Elsewhere the pattern is parsed and its own family and
 * weight are noted, then fontconfig fills in the rest and picks its best match, which is accepted
 * only when it carries that family and is heavy enough.
 */
#include "platform/sdl/sdl_font.h"

#include <memory>

namespace sp {

#ifdef __EMSCRIPTEN__
std::string FontFinder::Find(const std::string& pattern, std::string& error) {
  if (pattern == "DejaVu Sans") return "/fonts/DejaVuSans.ttf";
  if (pattern == "DejaVu Sans:bold") return "/fonts/DejaVuSans-Bold.ttf";
  error = "font not found: " + pattern + " (the page preloads only DejaVu Sans and its bold)";
  return "";
}
#else
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

std::string GetString(FcPattern* p, const char* object, int index = 0) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, object, index, &s) != FcResultMatch || !s) return "";
  return reinterpret_cast<const char*>(s);
}

// A font can carry several family names, so indexes are tried until fontconfig has no more. The
// comparison is exact, including case.
bool HasFamily(FcPattern* p, const std::string& family) {
  FcChar8* s = nullptr;
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &s) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(s)) return true;
  return false;
}

}  // namespace

std::string FontFinder::Find(const std::string& pattern, std::string& error) {
  Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
  if (!wanted) {
    error = "font not found: \"" + pattern + "\" is not a fontconfig pattern";
    return "";
  }
  const std::string family = GetString(wanted.get(), FC_FAMILY);
  // Stays -1 when the pattern names no weight, so the weight test below then accepts whatever is
  // matched.
  int wantedWeight = -1;
  FcPatternGetInteger(wanted.get(), FC_WEIGHT, 0, &wantedWeight);

  if (!config_) {
    error = "font not found: " + pattern + " (fontconfig could not load its configuration)";
    return "";
  }
  // Substitution adds fallback families and default properties to the pattern, so the requested
  // family and weight have to be read before it.
  FcConfigSubstitute(config_, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config_, wanted.get(), &result));
  std::string file = match ? GetString(match.get(), FC_FILE) : "";
  int weight = 0;
  if (match) FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);

  if (file.empty() || !HasFamily(match.get(), family) || weight < wantedWeight) {
    std::string offered = match ? GetString(match.get(), FC_FAMILY) : "";
    error = "font not found: " + pattern + " (fontconfig offers " +
            (offered.empty() ? std::string("nothing") : offered) + ")";
    return "";
  }
  return file;
}

#endif  // __EMSCRIPTEN__

}  // namespace sp
