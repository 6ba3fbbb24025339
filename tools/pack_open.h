#pragma once
// The tools' one way in to a pack or the settings: load, and on a fault write its one line to
// `err` and give nothing, so a command only returns its exit code.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "levels/pack_loader.h"
#include "scenes/settings.h"

namespace sp {

std::optional<Settings> OpenSettings(const std::string& path, std::ostream& err);
std::optional<SlidePack> OpenSlidePack(const std::string& path, std::ostream& err);
std::optional<CatPack> OpenCatPack(const std::string& path, std::ostream& err);

// The pack, only when its level `level` (1-based) can be played; otherwise the line saying why
// (no such level, or the loader's fault of that level).
std::optional<SlidePack> OpenSlideLevel(const std::string& path, int32_t level, std::ostream& err);
std::optional<CatPack> OpenCatLevel(const std::string& path, int32_t level, std::ostream& err);

}  // namespace sp
