#pragma once
// The one JSON loader for level content. Every fault is one line naming the file, the level
// (1-based) and the field: "main.json: level 3: list_Design_Map[2]: two tiles in cell [4, 5]".
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/slide_rules.h"
#include "levels/design_records.h"

namespace sp {

// What a pack may hold; past any of these it is refused with one line. They are far beyond
// every shipped pack and keep a hostile file from taking minutes or gigabytes to show.
struct PackLimits {
  size_t fileBytes = 8 << 20;  // any content file read by this loader
  size_t levels = 10000;
  size_t tiles = 256;       // per level: the cells inside the slide grid's outer ring
  size_t pathSteps = 1024;  // per level's designed path
  size_t catCells = 63;     // the 9 x 7 cat grid
  size_t catHintChars = 4096;
};
inline constexpr PackLimits kPackLimits;

// A content file's text. A directory, FIFO, socket or device, or a file larger than
// kPackLimits.fileBytes, is refused with one line naming the file.
std::optional<std::string> ReadContentFile(const std::string& path, std::string* error);

// For any JSON content of ours (packs, settings): `text` as one JSON object, a key given twice in
// an object refused. Otherwise nothing, and `fault` is a fault line's tail that says where
// ("not JSON (syntax error at line 2, column 7)", "key \"a\" appears twice").
std::optional<nlohmann::json> ParseJsonObject(const std::string& text, std::string* fault);
// A value as a fault line shows it: compact JSON, cut to a short excerpt however large it is.
std::string JsonExcerpt(const nlohmann::json& value);

struct SlidePack {
  D_Map_Hint data;
  // One entry per level: empty when the level is sound, else the line describing its first fault.
  // Tiles that can never end won (ProveNeverWon) are a fault of the level too. A faulty level
  // stays in the pack so level numbers keep their meaning; the game refuses to start it.
  std::vector<std::string> levelFaults;
};

// Reads a slide pack. Returns nothing and sets `error` when the file as a whole cannot be used
// (unreadable, not JSON, a missing list, lists of different lengths).
std::optional<SlidePack> LoadSlidePack(const std::string& path, std::string* error);
// The same from text already in memory; `name` is used in messages.
std::optional<SlidePack> ParseSlidePack(const std::string& text, const std::string& name,
                                        std::string* error);

struct CatLevel {
  struct Cell {
    float x = 0, y = 0;
  };
  std::vector<Cell> cells;  // cell 0 is the start
  std::string hint;         // path text, "0-1-8-"
};

// The level's cells on the cat grid (CatPositionToCell), the start first.
std::vector<Cell> GridCells(const CatLevel& level);

struct CatPack {
  std::vector<CatLevel> levels;
  std::vector<std::string> levelFaults;  // as in SlidePack
};

std::optional<CatPack> LoadCatPack(const std::string& path, std::string* error);
std::optional<CatPack> ParseCatPack(const std::string& text, const std::string& name,
                                    std::string* error);

// A slide pack as text in the same format, fields in declaration order. Its writers save it
// with WriteFileAtomically (platform/core/file_system.h), like DLevelJson.
std::string SlidePackJson(const D_Map_Hint& d);

// A DLevel file's text, fields in declaration order.
std::string DLevelJson(const DLevel& d);
// Absent switches read false.
std::optional<DControl> LoadDControl(const std::string& path, std::string* error);

}  // namespace sp
