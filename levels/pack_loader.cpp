#include "levels/pack_loader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "board/slide_rules.h"

namespace sp {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// Lattice positions may be off by rounding in hand-edited files; anything further is a fault.
constexpr double kLatticeTolerance = 1e-4;
// Beyond this a position is nowhere near the board and its cell is not worth naming.
constexpr double kFar = 1000.0;
// The camera's half height in world units: the board is 18 tall and the packs use 5 to 10.5;
// far outside this the level would be a dot or a single tile's corner.
struct CameraSizes {
  float min, max;
};
constexpr CameraSizes kCameraSizes{0.1f, 1000.0f};

// Thrown by the readers below and caught in this file: one fault line, without the file name.
struct Fault {
  std::string line;
};

void SetError(std::string* error, std::string line) {
  if (error) *error = std::move(line);
}

std::string Num(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Appends `v` as compact JSON, stopping soon after `out` passes `limit`: a fault line shows a
// short excerpt, however large the value.
void Excerpt(const json& v, std::string& out, size_t limit) {
  auto text = [](const json& scalar) {
    return scalar.dump(-1, ' ', false, json::error_handler_t::replace);
  };
  if (v.is_array() || v.is_object()) {
    out += v.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
      if (!first) out += ',';
      first = false;
      if (v.is_object()) out += text(json(it.key())) + ':';
      Excerpt(*it, out, limit);
    }
    out += v.is_array() ? ']' : '}';
  } else if (v.is_string() && v.get_ref<const std::string&>().size() > limit) {
    out += text(json(v.get_ref<const std::string&>().substr(0, limit)));
  } else {
    out += text(v);
  }
}

}  // namespace

std::string JsonExcerpt(const json& v) {
  constexpr size_t kShown = 40;
  std::string s;
  Excerpt(v, s, kShown);
  if (s.size() > kShown) s = s.substr(0, kShown - 3) + "...";
  return s;
}

namespace {

std::string CellText(int64_t i, int64_t j) {
  return "[" + std::to_string(i) + ", " + std::to_string(j) + "]";
}

// Where a value sits in the document ("list_Design_Map[3].list[0].x"): a chain of keys and
// indices, spelled out only for a fault line, so reading a good file builds no names.
class Where {
 public:
  explicit Where(const char* top) : key_(top) {}
  Where(const Where& parent, const char* key) : parent_(&parent), key_(key) {}
  Where(const Where& parent, size_t index) : parent_(&parent), index_(index) {}

  const char* Key() const { return key_; }
  std::string Text() const {
    std::string text = parent_ ? parent_->Text() : std::string();
    if (!key_) return text + "[" + std::to_string(index_) + "]";
    if (parent_) text += '.';
    return text + key_;
  }

 private:
  const Where* parent_ = nullptr;
  const char* key_ = nullptr;  // null for an index
  size_t index_ = 0;
};

// The member `at` names (its last key) of `obj`.
const json& Field(const json& obj, const Where& at) {
  auto it = obj.find(at.Key());
  if (it == obj.end()) throw Fault{at.Text() + " is missing"};
  return *it;
}

const json& Object(const json& v, const Where& at) {
  if (!v.is_object()) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is not an object"};
  return v;
}

const json& List(const json& v, const Where& at) {
  if (!v.is_array()) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is not a list"};
  return v;
}

float Float(const json& v, const Where& at) {
  if (!v.is_number()) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is not a number"};
  float f = static_cast<float>(v.get<double>());
  if (!std::isfinite(f)) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is out of range"};
  return f;
}

int32_t Int32(const json& v, const Where& at) {
  if (!v.is_number_integer()) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is not an integer"};
  bool fits = v.is_number_unsigned()
                  ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                  : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                        v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is out of range"};
  return static_cast<int32_t>(v.get<int64_t>());
}

bool Bool(const json& v, const Where& at) {
  if (!v.is_boolean()) throw Fault{at.Text() + ": " + JsonExcerpt(v) + " is not true or false"};
  return v.get<bool>();
}

std::string Index(const char* list, size_t k) {
  return std::string(list) + "[" + std::to_string(k) + "]";
}

// Refuses a list longer than `cap` before any of it is read.
void CheckCount(const json& list, const Where& at, size_t cap, const char* what) {
  if (list.size() > cap) {
    throw Fault{at.Text() + ": " + std::to_string(list.size()) + " " + what + ", more than " +
                std::to_string(cap)};
  }
}

D_Map_Hint::Info ReadInfo(const json& v, const Where& at) {
  Object(v, at);
  const Where x(at, "x"), y(at, "y");
  return {Float(Field(v, x), x), Float(Field(v, y), y)};
}

D_Map_Hint::Info_Hint ReadInfoHint(const json& v, const Where& at) {
  Object(v, at);
  const Where i(at, "i"), j(at, "j");
  return {Int32(Field(v, i), i), Int32(Field(v, j), j)};
}

// The list member `at` names: present and a list.
const json& ListField(const json& obj, const Where& at) {
  return List(Field(obj, at), at);
}

// A lattice of unit spacing whose cell [0, 0] is centred at (x0, y0), rows growing downward.
struct Lattice {
  double x0, y0;
  int32_t rows, cols;
  int32_t ring;  // how many outer rows and columns are kept free of tiles
};
constexpr Lattice kSlideLattice{-8.5, 9.0, kGridSize, kGridSize, 1};
constexpr Lattice kCatLattice{-3.0, 4.5, kCatRows, kCatCols, 0};

// Checks that `p` (a `what` at `at`) is a lattice point inside the usable grid, snaps it there
// (so the truncating position-to-cell conversion lands on that very cell) and returns its cell.
Cell PlaceOnLattice(const Lattice& l, D_Map_Hint::Info& p, const Where& at, const char* what) {
  auto shown = [&] { return at.Text() + ": " + what + " (" + Num(p.x) + ", " + Num(p.y) + ")"; };
  if (std::fabs(p.x - l.x0) > kFar || std::fabs(p.y - l.y0) > kFar) {
    throw Fault{shown() + " is outside the grid"};
  }
  double i = std::round(l.y0 - p.y), j = std::round(p.x - l.x0);
  if (std::fabs((l.y0 - i) - p.y) > kLatticeTolerance ||
      std::fabs((l.x0 + j) - p.x) > kLatticeTolerance) {
    throw Fault{shown() + " is not on the lattice"};
  }
  auto ci = static_cast<int32_t>(i), cj = static_cast<int32_t>(j);
  auto in = [&] { return shown() + " in cell " + CellText(ci, cj); };
  if (ci < 0 || ci >= l.rows || cj < 0 || cj >= l.cols) throw Fault{in() + " is outside the grid"};
  if (ci < l.ring || ci >= l.rows - l.ring || cj < l.ring || cj >= l.cols - l.ring) {
    throw Fault{in() + " is on the grid's outer ring"};
  }
  p = {static_cast<float>(l.x0 + j), static_cast<float>(l.y0 - i)};
  return {ci, cj};
}

// Places every position of one level, naming the first duplicate cell.
void PlaceAll(const Lattice& l, std::vector<D_Map_Hint::Info>& points, const Where& at,
              const char* listName, const char* what, const char* plural) {
  std::vector<int32_t> firstAt(size_t(l.rows * l.cols), -1);
  const Where list(at, listName);
  for (size_t k = 0; k < points.size(); ++k) {
    Cell c = PlaceOnLattice(l, points[k], Where(list, k), what);
    int32_t& first = firstAt[size_t(c.i * l.cols + c.j)];
    if (first >= 0) {
      throw Fault{at.Text() + ": two " + plural + " in cell " + CellText(c.i, c.j) + " (" +
                  Index(listName, size_t(first)) + " and " + Index(listName, k) + ")"};
    }
    first = int32_t(k);
  }
}

// Refuses tiles that can never end won (ProveNeverWon), naming the tile the proof is about.
void CheckCanBeWon(const D_Map_Hint::Info_List& tiles, const Where& at) {
  std::vector<Cell> cells;
  Grid grid;
  for (const auto& p : tiles.list)
    cells.push_back(PositionToCell(p.x, p.y)), grid.Set(cells.back(), 1);
  const std::optional<NeverWonProof> proof = ProveNeverWon(grid, cells[0]);
  if (!proof) return;
  const size_t tile = size_t(std::find(cells.begin(), cells.end(), proof->tile) - cells.begin());
  const std::string where = Where(Where(at, "list"), tile).Text() + ": ";
  const std::string cell = CellText(proof->tile.i, proof->tile.j);
  switch (proof->why) {
    case NeverWon::NoFirstSwipe:
      throw Fault{where + "no swipe moves the pet off the start tile in cell " + cell +
                  ", so the level never ends won"};
    case NeverWon::TileOutOfReach:
      throw Fault{where + "no swipe from a cell the pet can reach crosses the tile in cell " +
                  cell + ", so its star is never collected"};
  }
}

D_Map_Hint::Info_List ReadTiles(const json& v, const Where& at) {
  Object(v, at);
  const Where listAt(at, "list");
  const json& list = ListField(v, listAt);
  CheckCount(list, listAt, kPackLimits.tiles, "tiles");
  D_Map_Hint::Info_List out;
  out.list.reserve(list.size());
  for (size_t t = 0; t < list.size(); ++t) out.list.push_back(ReadInfo(list[t], Where(listAt, t)));
  if (out.list.empty()) throw Fault{listAt.Text() + ": no tiles"};
  PlaceAll(kSlideLattice, out.list, at, "list", "tile", "tiles");
  CheckCanBeWon(out, at);
  return out;
}

D_Map_Hint::Info_List_Hint ReadPath(const json& v, const Where& at) {
  Object(v, at);
  const Where listAt(at, "list");
  const json& list = ListField(v, listAt);
  CheckCount(list, listAt, kPackLimits.pathSteps, "steps");
  D_Map_Hint::Info_List_Hint out;
  out.list.reserve(list.size());
  for (size_t s = 0; s < list.size(); ++s) {
    const Where step(listAt, s);
    D_Map_Hint::Info_Hint c = ReadInfoHint(list[s], step);
    if (!Grid::Inside(c.i, c.j)) {
      throw Fault{step.Text() + ": cell " + CellText(c.i, c.j) + " is outside the grid"};
    }
    if (s > 0) {
      const D_Map_Hint::Info_Hint& p = out.list.back();
      if (p.i != c.i && p.j != c.j) {
        throw Fault{step.Text() + ": step " + CellText(p.i, p.j) + " -> " + CellText(c.i, c.j) +
                    " shares no row or column"};
      }
    }
    out.list.push_back(c);
  }
  return out;
}

float ReadCameraSize(const json& v, const Where& at) {
  float size = Float(v, at);
  if (!(size > 0)) throw Fault{at.Text() + ": " + Num(size) + " is not positive"};
  if (size < kCameraSizes.min || size > kCameraSizes.max) {
    throw Fault{at.Text() + ": " + Num(size) + " is outside " + Num(kCameraSizes.min) + ".." +
                Num(kCameraSizes.max)};
  }
  return size;
}

// Reads one part of level `level` (from 0), keeping the level's first fault; a faulty part stays
// at its default.
template <typename T, typename Read>
void ReadLevelPart(T& out, Read read, std::string& fault, const std::string& name, size_t level) {
  try {
    out = read();
  } catch (const Fault& f) {
    if (fault.empty()) fault = name + ": level " + std::to_string(level + 1) + ": " + f.line;
  }
}

// No pack needs more than a handful of levels of nesting. Deeper input is refused before it is
// parsed: the fault lines show values through recursive code that such input would run out of
// stack.
constexpr int kMaxNesting = 32;

std::string LineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t k = 0; k < byte && k < text.size(); ++k) {
    if (text[k] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Counts brackets outside strings; exact for any text the parser would accept. A NUL byte,
// which no JSON text holds, would end the parser's input early and hide what follows it.
void CheckText(const std::string& text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    if (ch == '\0') throw Fault{"not JSON (a NUL byte at " + LineAndColumn(text, k) + ")"};
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (ch == '\\') {
        escaped = true;
      } else if (ch == '"') {
        inString = false;
      }
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > kMaxNesting) {
        throw Fault{"nested deeper than " + std::to_string(kMaxNesting) + " levels (at " +
                    LineAndColumn(text, k) + ")"};
      }
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
}

// The document builder, refusing a key given twice in one object (the parser alone would keep
// the last silently). It knows where it is, to name the object.
class StrictBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<json>;
  StrictBuilder(json& doc, const std::string& text) : Base(doc), text_(text) {}

  bool null() { return Element() && Base::null(); }
  bool boolean(bool v) { return Element() && Base::boolean(v); }
  bool number_integer(number_integer_t v) { return Element() && Base::number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return Element() && Base::number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) {
    return Element() && Base::number_float(v, s);
  }
  bool string(string_t& v) { return Element() && Base::string(v); }
  bool binary(binary_t& v) { return Element() && Base::binary(v); }
  bool start_object(std::size_t n) {
    Element();
    frames_.push_back({true});
    return Base::start_object(n);
  }
  bool end_object() {
    frames_.pop_back();
    return Base::end_object();
  }
  bool start_array(std::size_t n) {
    Element();
    frames_.push_back({false});
    return Base::start_array(n);
  }
  bool end_array() {
    frames_.pop_back();
    return Base::end_array();
  }
  bool key(string_t& k) {
    Frame& f = frames_.back();
    if (!f.keys.insert(k).second) {
      fault_ = Where() + "key " + json(k).dump(-1, ' ', false, json::error_handler_t::replace) +
               " appears twice";
      return false;
    }
    f.last = k;
    return Base::key(k);
  }

  // The parser's own faults with their place: a syntax error where the parser stopped, a number
  // too large for a double (1e400) where that number starts.
  bool parse_error(std::size_t bytesRead, const std::string& token,
                   const nlohmann::detail::exception& e) {
    constexpr int kNumberOverflow = 406;  // the parser's id for a number past a double's range
    if (e.id == kNumberOverflow) {
      fault_ = "not JSON (the number " + token + " is too large, at " +
               LineAndColumn(text_, bytesRead - std::min(bytesRead, token.size())) + ")";
    } else {
      fault_ = "not JSON (syntax error at " +
               LineAndColumn(text_, bytesRead > 0 ? bytesRead - 1 : 0) + ")";
    }
    return false;
  }

  const std::string& fault() const { return fault_; }

 private:
  struct Frame {
    bool object;
    std::set<std::string, std::less<>> keys = {};
    std::string last = {};  // an object's latest key
    size_t next = 0;        // an array's count of elements so far
  };
  bool Element() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
    return true;
  }
  // "list_Design_Map[1].list[0]: ", or nothing at the top level.
  std::string Where() const {
    std::string at;
    for (size_t k = 0; k + 1 < frames_.size(); ++k) {
      const Frame& f = frames_[k];
      if (f.object) {
        at += (at.empty() ? "" : ".") + f.last;
      } else {
        at += "[" + std::to_string(f.next - 1) + "]";
      }
    }
    return at.empty() ? at : at + ": ";
  }

  const std::string& text_;
  std::vector<Frame> frames_;
  std::string fault_;
};

// Parses `text` as one JSON object or throws the fault line.
json ParseObject(const std::string& text) {
  CheckText(text);
  json doc;
  StrictBuilder builder(doc, text);
  if (!json::sax_parse(text, &builder)) throw Fault{builder.fault()};
  if (!doc.is_object()) throw Fault{"the top level is not an object"};
  return doc;
}

// A float written as its shortest decimal form, so 4.9f is stored as 4.9.
ordered_json JsonFloat(float f) {
  return std::strtod(Num(f).c_str(), nullptr);
}

ordered_json InfoJson(const D_Map_Hint::Info& p) {
  return {{"x", JsonFloat(p.x)}, {"y", JsonFloat(p.y)}};
}
ordered_json InfoHintJson(const D_Map_Hint::Info_Hint& c) {
  return {{"i", c.i}, {"j", c.j}};
}
ordered_json InfoListJson(const D_Map_Hint::Info_List& l) {
  ordered_json list = ordered_json::array();
  for (const auto& p : l.list) list.push_back(InfoJson(p));
  return {{"list", list}};
}
ordered_json InfoListHintJson(const D_Map_Hint::Info_List_Hint& l) {
  ordered_json list = ordered_json::array();
  for (const auto& c : l.list) list.push_back(InfoHintJson(c));
  return {{"list", list}};
}

SlidePack ReadSlidePack(const json& doc, const std::string& name) {
  const Where mapsAt("list_Design_Map"), hintsAt("list_Design_Hint"), sizesAt("list_Camera_Size");
  const json& maps = ListField(doc, mapsAt);
  const json& hints = ListField(doc, hintsAt);
  const json& sizes = ListField(doc, sizesAt);
  CheckCount(maps, mapsAt, kPackLimits.levels, "levels");
  for (const auto* other : {&hints, &sizes}) {
    if (other->size() != maps.size()) {
      const char* key = other == &hints ? "list_Design_Hint" : "list_Camera_Size";
      throw Fault{std::string(key) + " has " + std::to_string(other->size()) +
                  " levels, list_Design_Map has " + std::to_string(maps.size())};
    }
  }

  SlidePack pack;
  D_Map_Hint& d = pack.data;
  if (doc.contains("info")) d.info = ReadInfo(doc["info"], Where("info"));
  if (doc.contains("info_List")) {
    const Where at("info_List"), listAt(at, "list");
    const json& list = ListField(Object(doc["info_List"], at), listAt);
    CheckCount(list, listAt, kPackLimits.tiles, "tiles");
    for (size_t k = 0; k < list.size(); ++k) {
      d.info_List.list.push_back(ReadInfo(list[k], Where(listAt, k)));
    }
  }
  if (doc.contains("info_Hint")) d.info_Hint = ReadInfoHint(doc["info_Hint"], Where("info_Hint"));
  if (doc.contains("info_List_Hint")) {
    const Where at("info_List_Hint"), listAt(at, "list");
    const json& list = ListField(Object(doc["info_List_Hint"], at), listAt);
    CheckCount(list, listAt, kPackLimits.pathSteps, "steps");
    for (size_t k = 0; k < list.size(); ++k) {
      d.info_List_Hint.list.push_back(ReadInfoHint(list[k], Where(listAt, k)));
    }
  }

  size_t levels = maps.size();
  d.list_Design_Map.resize(levels);
  d.list_Design_Hint.resize(levels);
  d.list_Camera_Size.resize(levels);
  pack.levelFaults.resize(levels);
  for (size_t k = 0; k < levels; ++k) {
    std::string& fault = pack.levelFaults[k];
    ReadLevelPart(
        d.list_Design_Map[k], [&] { return ReadTiles(maps[k], Where(mapsAt, k)); }, fault, name, k);
    ReadLevelPart(
        d.list_Design_Hint[k], [&] { return ReadPath(hints[k], Where(hintsAt, k)); }, fault, name,
        k);
    ReadLevelPart(
        d.list_Camera_Size[k], [&] { return ReadCameraSize(sizes[k], Where(sizesAt, k)); }, fault,
        name, k);
  }
  return pack;
}

CatLevel ReadCatLevel(const json& v, const Where& at) {
  Object(v, at);
  const Where cellsAt(at, "cells"), hintAt(at, "hint");
  const json& cells = ListField(v, cellsAt);
  CheckCount(cells, cellsAt, kPackLimits.catCells, "cells");
  std::vector<D_Map_Hint::Info> points;
  for (size_t c = 0; c < cells.size(); ++c) points.push_back(ReadInfo(cells[c], Where(cellsAt, c)));
  if (points.empty()) throw Fault{cellsAt.Text() + ": no cells"};
  PlaceAll(kCatLattice, points, at, "cells", "position", "positions");
  const json& hint = Field(v, hintAt);
  if (!hint.is_string()) throw Fault{hintAt.Text() + ": " + JsonExcerpt(hint) + " is not a text"};
  if (hint.get_ref<const std::string&>().size() > kPackLimits.catHintChars) {
    throw Fault{hintAt.Text() + ": " + std::to_string(hint.get_ref<const std::string&>().size()) +
                " characters, more than " + std::to_string(kPackLimits.catHintChars)};
  }
  CatLevel level;
  for (const auto& p : points) level.cells.push_back({p.x, p.y});
  level.hint = hint.get<std::string>();
  return level;
}

CatPack ReadCatPack(const json& doc, const std::string& name) {
  const Where levelsAt("levels");
  const json& levels = ListField(doc, levelsAt);
  CheckCount(levels, levelsAt, kPackLimits.levels, "levels");
  CatPack pack;
  pack.levels.resize(levels.size());
  pack.levelFaults.resize(levels.size());
  for (size_t k = 0; k < levels.size(); ++k) {
    ReadLevelPart(
        pack.levels[k], [&] { return ReadCatLevel(levels[k], Where(levelsAt, k)); },
        pack.levelFaults[k], name, k);
  }
  return pack;
}

// Runs a whole-file reader, turning a fault into the one error line that names the file.
template <typename Read>
auto Guarded(Read read, const std::string& name, std::string* error)
    -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const Fault& f) {
    SetError(error, name + ": " + f.line);
  } catch (const std::exception& e) {
    SetError(error, name + ": " + e.what());
  }
  return std::nullopt;
}

}  // namespace

// A content file is read whole: a FIFO is refused rather than waited on, a device such as
// /dev/zero rather than read until memory runs out, and a file past the cap before it is read.
// Standard C++ only, so the rules build wherever the game does.
std::optional<std::string> ReadContentFile(const std::string& path, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) {
    SetError(error, path + ": " + why);
    return std::nullopt;
  };
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return fail("cannot open: " + std::string(std::strerror(ENOENT)));
  if (fs::is_directory(st)) return fail("cannot read: " + std::string(std::strerror(EISDIR)));
  if (!fs::is_regular_file(st)) {
    return fail(std::string("cannot read: ") +
                (fs::is_fifo(st)     ? "a FIFO"
                 : fs::is_socket(st) ? "a socket"
                                     : "a device") +
                ", not a regular file");
  }
  auto tooLarge = [&](uint64_t bytes) {
    return fail(std::to_string(bytes) + " bytes, more than the " +
                std::to_string(kPackLimits.fileBytes) + " a content file may hold");
  };
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec && size > kPackLimits.fileBytes) return tooLarge(size);
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open: " + std::string(std::strerror(errno)));
  std::string text;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<size_t>(in.gcount()));
    if (text.size() > kPackLimits.fileBytes) return tooLarge(text.size());  // it grew meanwhile
  }
  if (in.bad()) return fail("cannot read: " + std::string(std::strerror(errno)));
  return text;
}

std::optional<json> ParseJsonObject(const std::string& text, std::string* fault) {
  try {
    return ParseObject(text);
  } catch (const Fault& f) {
    if (fault) *fault = f.line;
  }
  return std::nullopt;
}

std::optional<SlidePack> ParseSlidePack(const std::string& text, const std::string& name,
                                        std::string* error) {
  return Guarded([&] { return ReadSlidePack(ParseObject(text), name); }, name, error);
}

std::optional<SlidePack> LoadSlidePack(const std::string& path, std::string* error) {
  std::optional<std::string> text = ReadContentFile(path, error);
  if (!text) return std::nullopt;
  return ParseSlidePack(*text, path, error);
}

std::optional<CatPack> ParseCatPack(const std::string& text, const std::string& name,
                                    std::string* error) {
  return Guarded([&] { return ReadCatPack(ParseObject(text), name); }, name, error);
}

std::optional<CatPack> LoadCatPack(const std::string& path, std::string* error) {
  std::optional<std::string> text = ReadContentFile(path, error);
  if (!text) return std::nullopt;
  return ParseCatPack(*text, path, error);
}

std::string SlidePackJson(const D_Map_Hint& d) {
  ordered_json maps = ordered_json::array(), hints = ordered_json::array(),
               sizes = ordered_json::array();
  for (const auto& l : d.list_Design_Map) maps.push_back(InfoListJson(l));
  for (const auto& l : d.list_Design_Hint) hints.push_back(InfoListHintJson(l));
  for (float s : d.list_Camera_Size) sizes.push_back(JsonFloat(s));
  ordered_json doc = {{"list_Design_Map", maps},
                      {"list_Design_Hint", hints},
                      {"list_Camera_Size", sizes},
                      {"info", InfoJson(d.info)},
                      {"info_List", InfoListJson(d.info_List)},
                      {"info_Hint", InfoHintJson(d.info_Hint)},
                      {"info_List_Hint", InfoListHintJson(d.info_List_Hint)}};
  return doc.dump(1) + "\n";
}

std::string DLevelJson(const DLevel& d) {
  auto cell = [](const DLevel::Info& c) {
    return ordered_json{{"iIndex", c.iIndex}, {"jIndex", c.jIndex}};
  };
  ordered_json hint = ordered_json::array();
  for (const auto& c : d.Hint) hint.push_back(cell(c));
  ordered_json doc = {{"Hint", hint}, {"design", cell(d.design)}};
  return doc.dump(2) + "\n";
}

std::optional<DControl> LoadDControl(const std::string& path, std::string* error) {
  std::optional<std::string> text = ReadContentFile(path, error);
  if (!text) return std::nullopt;
  return Guarded(
      [&] {
        json doc = ParseObject(*text);
        DControl c;
        if (doc.contains("reset")) c.reset = Bool(doc["reset"], Where("reset"));
        if (doc.contains("unlock_Level"))
          c.unlock_Level = Bool(doc["unlock_Level"], Where("unlock_Level"));
        return c;
      },
      path, error);
}

std::vector<Cell> GridCells(const CatLevel& level) {
  std::vector<Cell> cells;
  cells.reserve(level.cells.size());
  for (const auto& c : level.cells) cells.push_back(CatPositionToCell(c.x, c.y));
  return cells;
}

}  // namespace sp
