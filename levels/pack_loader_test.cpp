/*
 * Exercises the level-content loader from the outside, with JSON text built in memory or files
 * written to a temporary directory, and compares its fault lines word for word, so rewording a
 * message in the loader means changing the expected text here. Two outcomes are kept apart: a
 * fault inside one level leaves the pack loaded and lands in levelFaults, while a fault of the
 * whole file yields no pack and sets the error string. Tables of cases feed a shared loop in the
 * larger tests. The file tests share one fixture that gives each test its own directory, and they
 * also check saving and reloading.
 */
#include "levels/pack_loader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/file_system.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Level 1 is sound in every pack below; level 2 carries the case under test.
const std::string kGoodTiles = R"({"list": [{"x": -0.5, "y": 2}, {"x": 0.5, "y": 2.0}]})";
// Both steps lie in row 7, on the cells of the two kGoodTiles: x = -0.5, y = 2 gives row 9 - 2 = 7
// and column -0.5 + 8.5 = 8, and x = 0.5 gives column 9.
const std::string kGoodPath = R"({"list": [{"i": 7, "j": 8}, {"i": 7, "j": 9}]})";

// Builds a two-level slide pack as text. The arguments are raw JSON pasted in as level 2, so a
// case can pass a value of the wrong type or shape. The three lists always get two entries each;
// lists of different lengths would be refused as a fault of the whole file before any level was
// read.
std::string Pack(const std::string& tiles, const std::string& path, const std::string& size) {
  return R"({"list_Design_Map": [)" + kGoodTiles + ", " + tiles + R"(], "list_Design_Hint": [)" +
         kGoodPath + ", " + path + R"(], "list_Camera_Size": [5, )" + size + "]}";
}

// Each case spoils a part of level 2 and states the one line expected for it. The pack itself must
// still load, with level 1 untouched.
TEST(SlidePack, LevelFaults) {
  struct Case {
    // Defaults describe a sound level, so a case names only what it changes. A case that leaves
    // out the fault expects an empty one, meaning the level is accepted.
    std::string tiles = kGoodTiles, path = kGoodPath, size = "5";
    std::string fault;
  };
  // The prefix counts levels from 1, while the JSON path after it counts from 0, so level 2
  // appears as list_Design_Map[1] in the same line.
  const std::string p = "main.json: level 2: ";
  // Tile cells follow row = 9 - y and column = x + 8.5 on an 18 by 18 grid, where rows and columns
  // 0 and 17 form the ring. So x = 9.5 gives column 18, outside, and x = 8.5 gives 17, on the
  // ring. A y of 1e30 is too far off for a cell to be named. For the camera size, 1e39 overflows a
  // float and is out of range, while 3e38 and 1e-40 still fit one and fail the 0.1 to 1000 limits
  // instead; both limits themselves are accepted.
  const Case cases[] = {
      {.tiles = R"({"list": [{"x": -0.5, "y": 2}, {"x": 0.5, "y": 2}, {"x": -0.5, "y": 2.00001}]})",
       .fault = p + "list_Design_Map[1]: two tiles in cell [7, 8] (list[0] and list[2])"},
      {.tiles = R"({"list": [{"x": -0.5, "y": 2}, {"x": 9.5, "y": 2}]})",
       .fault =
           p + "list_Design_Map[1].list[1]: tile (9.5, 2) in cell [7, 18] is outside the grid"},
      // |9 - y| would fold y = 10 back onto row 1; the lattice row is -1.
      {.tiles = R"({"list": [{"x": 0.5, "y": 10}]})",
       .fault =
           p + "list_Design_Map[1].list[0]: tile (0.5, 10) in cell [-1, 9] is outside the grid"},
      {.tiles = R"({"list": [{"x": 0.5, "y": 1e30}]})",
       .fault = p + "list_Design_Map[1].list[0]: tile (0.5, 1e+30) is outside the grid"},
      {.tiles = R"({"list": [{"x": 7.5, "y": 2}, {"x": 8.5, "y": 2}]})",
       .fault =
           p +
           "list_Design_Map[1].list[1]: tile (8.5, 2) in cell [7, 17] is on the grid's outer ring"},
      {.tiles = R"({"list": [{"x": -0.5, "y": -7}, {"x": -0.5, "y": -8.0}]})",
       .fault = p + "list_Design_Map[1].list[1]: tile (-0.5, -8) in cell [17, 8] is on the grid's "
                    "outer ring"},
      {.tiles = R"({"list": [{"x": 0.3, "y": 2}]})",
       .fault = p + "list_Design_Map[1].list[0]: tile (0.3, 2) is not on the lattice"},
      {.tiles = R"({"list": []})", .fault = p + "list_Design_Map[1].list: no tiles"},
      {.tiles = R"({"list": [{"x": "a", "y": 2}]})",
       .fault = p + R"(list_Design_Map[1].list[0].x: "a" is not a number)"},
      {.tiles = R"({"list": [{"x": true, "y": 2}]})",
       .fault = p + "list_Design_Map[1].list[0].x: true is not a number"},
      {.tiles = R"({"list": [{"x": 0.5}]})",
       .fault = p + "list_Design_Map[1].list[0].y is missing"},
      {.tiles = R"({"list": [5]})", .fault = p + "list_Design_Map[1].list[0]: 5 is not an object"},
      {.tiles = R"({})", .fault = p + "list_Design_Map[1].list is missing"},
      {.tiles = R"([1, 2])", .fault = p + "list_Design_Map[1]: [1,2] is not an object"},
      {.path = R"({"list": [{"i": 2, "j": 3}, {"i": 4, "j": 5}]})",
       .fault = p + "list_Design_Hint[1].list[1]: step [2, 3] -> [4, 5] shares no row or column"},
      {.path = R"({"list": [{"i": 20, "j": 3}]})",
       .fault = p + "list_Design_Hint[1].list[0]: cell [20, 3] is outside the grid"},
      {.path = R"({"list": [{"i": 2.5, "j": 3}]})",
       .fault = p + "list_Design_Hint[1].list[0].i: 2.5 is not an integer"},
      {.path = R"({"list": [{"i": 7, "j": 3000000000}]})",
       .fault = p + "list_Design_Hint[1].list[0].j: 3000000000 is out of range"},
      {.path = R"({"list": 3})", .fault = p + "list_Design_Hint[1].list: 3 is not a list"},
      {.size = "-1", .fault = p + "list_Camera_Size[1]: -1 is not positive"},
      {.size = "0", .fault = p + "list_Camera_Size[1]: 0 is not positive"},
      {.size = R"("big")", .fault = p + R"(list_Camera_Size[1]: "big" is not a number)"},
      {.size = "1e39", .fault = p + "list_Camera_Size[1]: 1e+39 is out of range"},
      {.size = "1e-40", .fault = p + "list_Camera_Size[1]: 1e-40 is outside 0.1..1000"},
      {.size = "3e38", .fault = p + "list_Camera_Size[1]: 3e+38 is outside 0.1..1000"},
      {.size = "0.1"},
      {.size = "1000"},
      // Tiles that can never end won, whatever is swiped.
      {.tiles = R"({"list": [{"x": 0.5, "y": 2}]})",
       .fault = p + "list_Design_Map[1].list[0]: no swipe moves the pet off the start tile in cell "
                    "[7, 9], so the level never ends won"},
      {.tiles = R"({"list": [{"x": -0.5, "y": 2}, {"x": 1.5, "y": 2}, {"x": 2.5, "y": 2}]})",
       .fault = p + "list_Design_Map[1].list[0]: no swipe moves the pet off the start tile in cell "
                    "[7, 8], so the level never ends won"},
      {.tiles = R"({"list": [{"x": -0.5, "y": 2}, {"x": 0.5, "y": 2}, {"x": 1.5, "y": 2},
                             {"x": 2.5, "y": 2}, {"x": 0.5, "y": 1}]})",
       .fault = p + "list_Design_Map[1].list[4]: no swipe from a cell the pet can reach crosses "
                    "the tile in cell [8, 9], so its star is never collected"},
      // A plus started in its middle is never won either (each slide leaves the middle for
      // good), but only a search shows it: that is the solvers' to say, not the loader's.
      {.tiles = R"({"list": [{"x": 0.5, "y": 2}, {"x": 0.5, "y": 3}, {"x": 0.5, "y": 1},
                             {"x": -0.5, "y": 2}, {"x": 1.5, "y": 2}]})",
       .fault = ""},
      // Only the first fault of a level is kept.
      {.tiles = R"({"list": []})", .size = "-1", .fault = p + "list_Design_Map[1].list: no tiles"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto pack = ParseSlidePack(Pack(c.tiles, c.path, c.size), "main.json", &error);
    // A level's fault is not a failure of the parse: the pack comes back and the error string
    // stays empty. Stopping here also keeps the lines below from dereferencing an empty optional.
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(pack->levelFaults.size(), 2u);
    // Faults are stored per level, so trouble in level 2 must not show up under level 1.
    EXPECT_EQ(pack->levelFaults[0], "");
    EXPECT_EQ(pack->levelFaults[1], c.fault);
    EXPECT_EQ(pack->data.list_Design_Map.size(), 2u);  // the faulty level keeps its number
  }
}

// Faults that make the whole file unusable: no pack is returned and the error names the file but
// no level.
TEST(SlidePack, PackFaults) {
  struct Case {
    std::string text, error;
  };
  // The order of checks decides which fault is reported. The text is scanned and parsed first, so
  // a repeated key wins over bad level contents, as with the list that has x twice although its
  // neighbours lack y. Then come the presence and type of the three lists, then their lengths
  // against list_Design_Map, hints before sizes. The optional info records are read outside any
  // level, which is why their faults refuse the file.
  const Case cases[] = {
      {"{\n  \"list_Design_Map\": ]\n}", "main.json: not JSON (syntax error at line 2, column 22)"},
      {"", "main.json: not JSON (syntax error at line 1, column 1)"},
      {"[]", "main.json: the top level is not an object"},
      {"{\"list_Camera_Size\": [5, 1e400]}",
       "main.json: not JSON (the number 1e400 is too large, at line 1, column 26)"},
      // The parser alone kept the last of two keys, and stopped at a NUL byte.
      {R"({"list_Design_Map": [], "list_Design_Hint": [], "list_Camera_Size": [],
           "list_Camera_Size": [1]})",
       R"(main.json: key "list_Camera_Size" appears twice)"},
      {R"({"list_Design_Map": [{"list": []}, {"list": [{"x": 1}, {"x": 1, "y": 0, "x": 2}]}],
           "list_Design_Hint": [], "list_Camera_Size": []})",
       R"(main.json: list_Design_Map[1].list[1]: key "x" appears twice)"},
      {std::string(R"({"list_Design_Map": [], "list_Design_Hint": [], "list_Camera_Size": []})") +
           '\0' + "garbage",
       "main.json: not JSON (a NUL byte at line 1, column 72)"},
      {R"({"list_Design_Map": [], "list_Design_Hint": []})",
       "main.json: list_Camera_Size is missing"},
      {R"({"list_Design_Map": {}, "list_Design_Hint": [], "list_Camera_Size": []})",
       "main.json: list_Design_Map: {} is not a list"},
      {R"({"list_Design_Map": [{}, {}], "list_Design_Hint": [{}, {}], "list_Camera_Size": [1]})",
       "main.json: list_Camera_Size has 1 levels, list_Design_Map has 2"},
      {R"({"list_Design_Map": [{}], "list_Design_Hint": [], "list_Camera_Size": [1]})",
       "main.json: list_Design_Hint has 0 levels, list_Design_Map has 1"},
      {R"({"list_Design_Map": [], "list_Design_Hint": [], "list_Camera_Size": [],
           "info": {"x": "a", "y": 0}})",
       R"(main.json: info.x: "a" is not a number)"},
      {R"({"list_Design_Map": [], "list_Design_Hint": [], "list_Camera_Size": [],
           "info_List_Hint": {"list": [{"i": 1}]}})",
       "main.json: info_List_Hint.list[0].j is missing"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSlidePack(c.text, "main.json", &error));
    EXPECT_EQ(error, c.error);
  }
}

// Nesting past the cap is refused before parsing, with the place it passes the cap; at the cap,
// or inside a text, it is read as usual. Fault lines show a short excerpt of any value.
TEST(SlidePack, DeepNestingIsRefusedAndExcerptsAreShort) {
  // Wraps the inner text in the given number of brackets, closed again so that depth is the only
  // thing wrong with it.
  auto nested = [](int depth, const std::string& inner) {
    return std::string(size_t(depth), '[') + inner + std::string(size_t(depth), ']');
  };
  std::string error;
  // 90,000 levels in about 180 KB once crashed the fault line that showed the value.
  EXPECT_FALSE(
      ParseSlidePack(Pack(kGoodTiles, kGoodPath, nested(90000, "1")), "main.json", &error));
  // With an empty size the pack text ends in "]}", so the size's first character would sit at
  // 1-based column size() - 1. The object and the list_Camera_Size list are already open there,
  // which makes the value's 31st bracket the 33rd open one, 30 columns further on.
  const size_t column = Pack(kGoodTiles, kGoodPath, "").size() - 1 + 30;  // the 33rd bracket
  EXPECT_EQ(error, "main.json: nested deeper than 32 levels (at line 1, column " +
                       std::to_string(column) + ")");
  EXPECT_FALSE(ParseCatPack(R"({"levels": )" + nested(90000, "") + "}", "cat.json", &error));
  // The text before the brackets is 11 characters long and its brace is the first level, so the
  // 32nd square bracket is level 33, at column 11 + 32 = 43.
  EXPECT_EQ(error, "cat.json: nested deeper than 32 levels (at line 1, column 43)");

  struct Case {
    std::string size, fault;
  };
  // These values parse, so the fault belongs to level 2 and not to the file.
  const std::string p = "main.json: level 2: list_Camera_Size[1]: ";
  std::string numbers = "[";
  // Together with the closing element this makes a list of 1,000,001 sevens, of which the fault
  // line may show only the start.
  for (int k = 0; k < 1000000; ++k) numbers += "7,";
  numbers += "7]";
  // An excerpt over 40 characters is cut to 37 plus three dots. Thirty brackets inside the two
  // already open reach exactly the cap of 32, and the cut shows 30 + 1 + 6 characters. Brackets
  // inside a string do not count as nesting; there the opening quote and 36 of them make up the
  // 37. The last value takes fewer than 40 characters and is shown whole.
  const Case cases[] = {
      {nested(30, "1"), p + std::string(30, '[') + "1]]]]]]... is not a number"},
      {'"' + std::string(100000, '[') + '"',
       p + '"' + std::string(36, '[') + "... is not a number"},
      {numbers, p + "[7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,... is not a number"},
      {R"({"a": [1, {"b": "c"}]})", p + R"({"a":[1,{"b":"c"}]} is not a number)"},
  };
  for (const Case& c : cases) {
    auto pack = ParseSlidePack(Pack(kGoodTiles, kGoodPath, c.size), "main.json", &error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->levelFaults[1], c.fault);
  }
}

// Each cap holds at its value and refuses one past it, before the list is read.
TEST(SlidePack, CapsOnLevelsTilesAndPaths) {
  // Builds a level with n tiles. Tile 0 is at (-7.5, 8), cell [1, 1], and tile 255 at (7.5, -7),
  // cell [16, 16]. Tile 256 repeats that last cell, yet the expected fault is the count, because
  // the cap is checked before any position is placed.
  auto tiles = [](size_t n) {
    std::string s = R"({"list": [)";
    for (size_t k = 0; k < n; ++k) {
      // Row-major over the 16 x 16 cells inside the outer ring; past them, repeat the last.
      size_t cell = std::min<size_t>(k, 255);
      // The column comes from cell % 16 and the row from cell / 16, which must stay an integer
      // division: cell 17 gives x = -6.5 and y = 7, which is cell [2, 2].
      s += (k ? ", " : "") + std::string(R"({"x": )") + std::to_string(-7.5 + double(cell % 16)) +
           R"(, "y": )" + std::to_string(8.0 - double(cell / 16)) + "}";
    }
    return s + "]}";
  };
  // Steps back and forth between cells [7, 8] and [7, 9], so consecutive steps share row 7 and a
  // path of any length breaks no rule but the cap.
  auto path = [](size_t n) {
    std::string s = R"({"list": [)";
    for (size_t k = 0; k < n; ++k)
      s += (k ? ", " : "") + std::string(R"({"i": 7, "j": )") + (k % 2 ? "9" : "8") + "}";
    return s + "]}";
  };
  struct Case {
    std::string tiles, path, fault;
  };
  const std::string p = "main.json: level 2: ";
  // Tile and step counts are limits on one level, so passing them is a level fault. In the full
  // grid the start is list[0] in the corner [1, 1], and the tile named, list[17], is the first one
  // in row order that does not lie on the edge of the block.
  const Case cases[] = {
      // Every cell inside the ring: the cap lets it through, but the pet stops only on the
      // corners, so the slide rule refuses it.
      {tiles(256), kGoodPath,
       p + "list_Design_Map[1].list[17]: no swipe from a cell the pet can reach crosses the tile "
           "in cell [2, 2], so its star is never collected"},
      {tiles(257), kGoodPath, p + "list_Design_Map[1].list: 257 tiles, more than 256"},
      {kGoodTiles, path(1024), ""},
      {kGoodTiles, path(1025), p + "list_Design_Hint[1].list: 1025 steps, more than 1024"},
      // Once 19.5 s and 437 MB to show level 1.
      {kGoodTiles, path(50000), p + "list_Design_Hint[1].list: 50000 steps, more than 1024"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto pack = ParseSlidePack(Pack(c.tiles, c.path, "5"), "main.json", &error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->levelFaults[1], c.fault);
  }

  // Repeats the sound level n times in the three lists, keeping their lengths equal so that only
  // the number of levels can be at fault.
  auto levels = [](size_t n) {
    std::string maps, hints, sizes;
    for (size_t k = 0; k < n; ++k) {
      maps += (k ? ", " : "") + kGoodTiles;
      hints += (k ? ", " : "") + kGoodPath;
      sizes += k ? ", 5" : "5";
    }
    return R"({"list_Design_Map": [)" + maps + R"(], "list_Design_Hint": [)" + hints +
           R"(], "list_Camera_Size": [)" + sizes + "]}";
  };
  std::string error;
  auto pack = ParseSlidePack(levels(10000), "main.json", &error);
  ASSERT_TRUE(pack) << error;
  EXPECT_EQ(pack->levelFaults.size(), 10000u);
  // Too many levels refuses the whole file, unlike too many tiles or steps, because the count is
  // checked before any level is read.
  EXPECT_FALSE(ParseSlidePack(levels(10001), "main.json", &error));
  EXPECT_EQ(error, "main.json: list_Design_Map: 10001 levels, more than 10000");
}

// Gives each test a fresh directory of its own and removes it afterwards, along with whatever the
// test put there. The aliases below only give the tests separate suite names.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "sp-levels-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer,
    // and the finished name can be copied to dir only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // text is on disk before the path is handed to a loader. An existing file of that name is
    // overwritten.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  std::string Read(const fs::path& p) {
    std::ifstream f(p);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  fs::path dir;
};

using SlidePackFile = TempDir;

// The loaders share one file reader, so the cases are spread over the slide pack, cat pack and
// switches loaders. The error string is reused, as each failure replaces the previous text.
TEST_F(SlidePackFile, UnreadableFiles) {
  std::string error;
  std::string missing = (dir / "none.json").string();
  EXPECT_FALSE(LoadSlidePack(missing, &error));
  EXPECT_EQ(error, missing + ": cannot open: No such file or directory");
  EXPECT_FALSE(LoadSlidePack(dir.string(), &error));
  EXPECT_EQ(error, dir.string() + ": cannot read: Is a directory");
  // A FIFO once blocked start-up for ever, /dev/zero read until memory ran out.
  const std::string fifo = (dir / "fifo.json").string();
  // Opening a FIFO for reading blocks until something opens it for writing, and nothing does here.
  // If the loader tried, this test would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(LoadSlidePack(fifo, &error));
  EXPECT_EQ(error, fifo + ": cannot read: a FIFO, not a regular file");
  EXPECT_FALSE(LoadCatPack("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero: cannot read: a device, not a regular file");
  EXPECT_FALSE(LoadDControl("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero: cannot read: a device, not a regular file");
  const std::string large = (dir / "large.json").string();
  // One byte past the cap, 8388609 spaces, so the size alone is enough to refuse it.
  std::ofstream(large) << std::string(kPackLimits.fileBytes + 1, ' ');
  EXPECT_FALSE(LoadSlidePack(large, &error));
  EXPECT_EQ(error, large + ": 8388609 bytes, more than the 8388608 a content file may hold");
  fs::resize_file(large, kPackLimits.fileBytes);  // at the cap it is read (and is not JSON)
  EXPECT_FALSE(LoadSlidePack(large, &error));
  // The file is a single line of 8388608 spaces, so the parser runs out of input one column past
  // the last of them. Getting a syntax error at all shows that the size check let the file
  // through.
  EXPECT_EQ(error, large + ": not JSON (syntax error at line 1, column 8388609)");
}

// Follows one pack from file to memory and back to a file, leaving out info_List and
// info_List_Hint to show that they are optional.
TEST_F(SlidePackFile, SoundPackLoadsSnapsAndSavesAgain) {
  std::string text =
      R"({"list_Design_Map": [{"list": [{"x": -0.5, "y": 1.99999}, {"x": 0.5, "y": 2}]}],
    "list_Design_Hint": [{"list": [{"i": 7, "j": 8}, {"i": 7, "j": 9}]}],
    "list_Camera_Size": [4.9],
    "info": {"x": 1.5, "y": -2}, "info_Hint": {"i": 3, "j": 4}})";
  std::string error;
  auto pack = LoadSlidePack(Write("main.json", text), &error);
  ASSERT_TRUE(pack) << error;
  EXPECT_EQ(pack->levelFaults, std::vector<std::string>{""});
  const D_Map_Hint& d = pack->data;
  ASSERT_EQ(d.list_Design_Map[0].list.size(), 2u);
  // Within tolerance of a lattice point: stored exactly on it, so truncation finds row 7.
  EXPECT_EQ(d.list_Design_Map[0].list[0].y, 2.0f);
  EXPECT_EQ(d.list_Design_Hint[0].list[1].j, 9);
  EXPECT_EQ(d.list_Camera_Size[0], 4.9f);
  EXPECT_EQ(d.info.x, 1.5f);
  EXPECT_EQ(d.info_Hint.j, 4);

  std::string saved = (dir / "again.json").string();
  ASSERT_TRUE(WriteFileAtomically(saved, SlidePackJson(d), &error)) << error;
  auto again = LoadSlidePack(saved, &error);
  ASSERT_TRUE(again) << error;
  // Saving the reloaded data must give the same text as the first save, so a pack does not drift
  // when it is loaded and saved repeatedly.
  EXPECT_EQ(SlidePackJson(again->data), SlidePackJson(d));
  EXPECT_NE(Read(saved).find("4.9"), std::string::npos);
  // Fields in declaration order.
  auto doc = nlohmann::ordered_json::parse(Read(saved));
  std::vector<std::string> keys;
  for (auto& [k, v] : doc.items()) keys.push_back(k);
  // The two records absent from the input appear as well, since the writer puts out all seven
  // fields and writes these as empty lists. The check needs ordered_json, because plain nlohmann
  // json would sort the keys by name.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"list_Design_Map", "list_Design_Hint", "list_Camera_Size",
                                      "info", "info_List", "info_Hint", "info_List_Hint"}));
}

// Cat positions follow row = 4.5 - y and column = x + 3 on 9 rows of 7, with no ring kept free.
TEST(CatPack, Faults) {
  struct Case {
    std::string level, fault;
  };
  const std::string p = "cat.json: level 1: levels[0]";
  // The sound case uses two opposite corners, (-3, 4.5) in cell [0, 0] and (3, -3.5) in cell [8,
  // 6]. One step further, x = 4 gives column 7 and y = -4.5 gives row 9, both outside. Cells are
  // read before the hint, so the cases about a bad or missing hint need a valid cell to get that
  // far.
  const Case cases[] = {
      {R"({"cells": [{"x": -3, "y": 4.5}, {"x": 3, "y": -3.5}], "hint": "0-1"})", ""},
      {R"({"cells": [{"x": -2.5, "y": 4.5}], "hint": ""})",
       p + ".cells[0]: position (-2.5, 4.5) is not on the lattice"},
      {R"({"cells": [{"x": 4, "y": 1.5}], "hint": ""})",
       p + ".cells[0]: position (4, 1.5) in cell [3, 7] is outside the grid"},
      {R"({"cells": [{"x": 0, "y": -4.5}], "hint": ""})",
       p + ".cells[0]: position (0, -4.5) in cell [9, 3] is outside the grid"},
      {R"({"cells": [{"x": 0, "y": 0.5}, {"x": 1, "y": 0.5}, {"x": 0, "y": 0.5}], "hint": ""})",
       p + ": two positions in cell [4, 3] (cells[0] and cells[2])"},
      {R"({"cells": [], "hint": ""})", p + ".cells: no cells"},
      {R"({"cells": [{"x": 0, "y": 0.5}], "hint": 5})", p + ".hint: 5 is not a text"},
      {R"({"cells": [{"x": 0, "y": 0.5}]})", p + ".hint is missing"},
      {R"({"cells": {}, "hint": ""})", p + ".cells: {} is not a list"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto pack = ParseCatPack(R"({"levels": [)" + c.level + "]}", "cat.json", &error);
    ASSERT_TRUE(pack) << error;
    EXPECT_EQ(pack->levelFaults, std::vector<std::string>{c.fault});
  }
  std::string cells = R"({"x": -3, "y": 4.5})";
  // All 64 positions are the same, yet the fault is about the count and not about two positions in
  // one cell, because the cap is checked first.
  for (int k = 1; k < 64; ++k) cells += R"(, {"x": -3, "y": 4.5})";
  std::string error;
  auto many = ParseCatPack(R"({"levels": [{"cells": [)" + cells + R"(], "hint": ""}]})", "cat.json",
                           &error);
  ASSERT_TRUE(many) << error;
  EXPECT_EQ(many->levelFaults, std::vector<std::string>{p + ".cells: 64 cells, more than 63"});
  // The one valid cell lets reading go on to the hint, which is one character over its cap.
  auto longHint = ParseCatPack(R"({"levels": [{"cells": [{"x": -3, "y": 4.5}], "hint": ")" +
                                   std::string(4097, '0') + R"("}]})",
                               "cat.json", &error);
  ASSERT_TRUE(longHint) << error;
  EXPECT_EQ(longHint->levelFaults,
            std::vector<std::string>{p + ".hint: 4097 characters, more than 4096"});
  // Without a list under the exact key "levels" there are no levels to attach a fault to, so the
  // file as a whole is refused.
  EXPECT_FALSE(ParseCatPack(R"({"level": []})", "cat.json", &error));
  EXPECT_EQ(error, "cat.json: levels is missing");
}

TEST(CatPack, KeepsCellsAndHintText) {
  std::string error;
  // The second x is 0.00002 off the lattice, within the tolerance of 0.0001, so it is stored as
  // exactly 1. The hint ends in a letter and is still kept unchanged, as the loader checks only
  // its type and length.
  auto pack = ParseCatPack(
      R"({"levels": [{"cells": [{"x": 0, "y": 0.5}, {"x": 1.00002, "y": 0.5}], "hint": "0-1-x"}]})",
      "cat.json", &error);
  ASSERT_TRUE(pack) << error;
  ASSERT_EQ(pack->levels.size(), 1u);
  EXPECT_EQ(pack->levels[0].hint, "0-1-x");  // parsed where it is used
  EXPECT_EQ(pack->levels[0].cells[1].x, 1.0f);
}

using DLevelFile = TempDir;

TEST_F(DLevelFile, SavedAtomicallyInFieldOrder) {
  DLevel d;
  d.Hint = {{7, 8}, {7, 10}};
  d.design = {7, 10};
  std::string path = (dir / "dlevel.json").string();
  // An existing file stands at the target path, so the save has to replace it.
  Write("dlevel.json", "old");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, DLevelJson(d), &error)) << error;
  // Parsing and dumping again strips the indentation, so the comparison covers field order and
  // values but not layout.
  EXPECT_EQ(nlohmann::ordered_json::parse(Read(path)).dump(),
            R"({"Hint":[{"iIndex":7,"jIndex":8},{"iIndex":7,"jIndex":10}],)"
            R"("design":{"iIndex":7,"jIndex":10}})");
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // The parent directory does not exist, so the write must fail, and the message names the path
  // that was asked for.
  std::string nowhere = (dir / "no" / "dlevel.json").string();
  EXPECT_FALSE(WriteFileAtomically(nowhere, DLevelJson(d), &error));
  EXPECT_EQ(error, nowhere + ": cannot write: No such file or directory");
}

using DControlFile = TempDir;

TEST_F(DControlFile, Switches) {
  struct Case {
    std::string text;
    bool ok, reset, unlock;
    // Only the part after the path, since the temporary directory's name differs on each run. The
    // two switch values are not looked at when ok is false.
    std::string error;
  };
  // A switch left out reads as false, and the number 1 is not taken for true. The text "nope"
  // starts like null, so the parser stops at its second character, which gives column 2.
  const Case cases[] = {
      {R"({ "reset": false, "unlock_Level": false })", true, false, false, ""},
      {R"({ "reset": true })", true, true, false, ""},
      {R"({ "unlock_Level": true })", true, false, true, ""},
      {R"({ "reset": 1 })", false, false, false, ": reset: 1 is not true or false"},
      {R"(nope)", false, false, false, ": not JSON (syntax error at line 1, column 2)"},
  };
  for (const Case& c : cases) {
    std::string path = Write("dcontrol.json", c.text);
    std::string error;
    auto d = LoadDControl(path, &error);
    ASSERT_EQ(bool(d), c.ok) << c.text;
    if (d) {
      EXPECT_EQ(d->reset, c.reset);
      EXPECT_EQ(d->unlock_Level, c.unlock);
    } else {
      EXPECT_EQ(error, path + c.error);
    }
  }
}

}  // namespace
}  // namespace sp
