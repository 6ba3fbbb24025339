/*
 * Opens settings and packs for the tools, turning a failure into one line on err and an empty
 * optional, so callers need only test the result and stop. Open wraps the loaders; the level
 * variants pass its result on to PlayableLevel, which also refuses a level that WhyUnplayable
 * objects to.
 */
#include "tools/pack_open.h"

#include "levels/level_rules.h"

namespace sp {
namespace {

template <class Value, class Loader>
std::optional<Value> Open(const std::string& path, std::ostream& err, Loader load) {
  std::string error;
  std::optional<Value> value = load(path, &error);
  if (!value) err << error << '\n';
  return value;
}

template <class Pack>
std::optional<Pack> PlayableLevel(std::optional<Pack> pack, const std::string& path, int32_t level,
                                  std::ostream& err) {
  // The load has already reported its error, so nothing more is printed here.
  if (!pack) return std::nullopt;
  if (std::optional<std::string> why = WhyUnplayable(*pack, path, level)) {
    err << *why << '\n';
    return std::nullopt;
  }
  return pack;
}

}  // namespace

std::optional<Settings> OpenSettings(const std::string& path, std::ostream& err) {
  return Open<Settings>(path, err, LoadSettings);
}

std::optional<SlidePack> OpenSlidePack(const std::string& path, std::ostream& err) {
  return Open<SlidePack>(path, err, LoadSlidePack);
}

std::optional<CatPack> OpenCatPack(const std::string& path, std::ostream& err) {
  return Open<CatPack>(path, err, LoadCatPack);
}

std::optional<SlidePack> OpenSlideLevel(const std::string& path, int32_t level, std::ostream& err) {
  return PlayableLevel(OpenSlidePack(path, err), path, level, err);
}

std::optional<CatPack> OpenCatLevel(const std::string& path, int32_t level, std::ostream& err) {
  return PlayableLevel(OpenCatPack(path, err), path, level, err);
}

}  // namespace sp
