// Every pack shipped in content/levels must load without a fault, and its paths must play out
// under the slide rule (slide packs) or walk every cell once between neighbours (cat packs).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "board/slide_rules.h"
#include "levels/pack_loader.h"
#include "levels/path_text.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Directory order is unspecified, so the files are sorted to make each run check and report them
// in the same order.
std::vector<fs::path> PackFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(STARPAW_CONTENT_DIR) / "levels")) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Exceptions are off in this parse, so malformed text yields a value that is no object. Such a
// file counts as a slide pack and goes on to that loader.
bool IsCatPack(const fs::path& file) {
  std::ifstream f(file);
  auto doc = nlohmann::json::parse(f, nullptr, false);
  return doc.is_object() && doc.contains("levels");
}

using CellSet = std::set<std::pair<int32_t, int32_t>>;

// Returns the first way the level's path fails it, or "".
std::string CheckSlideLevel(const D_Map_Hint& d, size_t k) {
  const auto& tiles = d.list_Design_Map[k].list;
  const auto& path = d.list_Design_Hint[k].list;
  Grid grid;
  CellSet all, crossed;
  float halfWidth = 0;
  for (const auto& t : tiles) {
    Cell c = PositionToCell(t.x, t.y);
    grid.Set(c, 1);
    all.insert({c.i, c.j});
    // Half a tile is added because t.x is a tile's centre: a tile at x = -3 needs 3.5 units to
    // each side.
    halfWidth = std::max(halfWidth, std::fabs(t.x) + 0.5f);
  }
  // The camera looks at the middle of the grid, x = 0, on a 720 x 1280 portrait screen.
  float visibleHalfWidth = d.list_Camera_Size[k] * 720.0f / 1280.0f;
  if (visibleHalfWidth < halfWidth) return "the camera does not show the whole board";
  if (path.empty()) return "no path";
  Cell at{path[0].i, path[0].j};
  if (at != PositionToCell(tiles[0].x, tiles[0].y)) return "the path does not start on tile 0";
  crossed.insert({at.i, at.j});
  for (size_t s = 1; s < path.size(); ++s) {
    Cell next{path[s].i, path[s].j};
    if (next == at) return "step " + std::to_string(s) + " does not move";
    SlideResult r;
    QuerySlide(grid, at, StepDir(at, next), r);
    // A path cell has to be where the slide really stops. A cell the pet would only pass through
    // fails, even if it lies on the line.
    if (r.info_Last != next) {
      return "step " + std::to_string(s) + " ends at [" + std::to_string(r.info_Last.i) + ", " +
             std::to_string(r.info_Last.j) + "]";
    }
    // The signs give a one-cell stride: from (5, 9) to (12, 9) it is (1, 0), and the loop marks
    // the seven cells from (6, 9) to (12, 9). The loop ends only by meeting next, which the slide
    // check above has confirmed.
    int32_t di = (next.i > at.i) - (next.i < at.i), dj = (next.j > at.j) - (next.j < at.j);
    for (Cell c = at; c != next;) {
      c = {c.i + di, c.j + dj};
      crossed.insert({c.i, c.j});
    }
    at = next;
  }
  // Comparing whole sets also fails a path that crosses a cell holding no tile.
  if (crossed != all) return "the path leaves stars uncollected";
  return "";
}

// Returns the first fault found, or an empty text. Equal sizes, indices in range and no repeats
// together prove that the path visits every cell once.
std::string CheckCatLevel(const CatLevel& level) {
  auto path = ParsePathText(level.hint);
  if (!path) return "the path text does not parse";
  if (path->size() != level.cells.size()) return "the path does not hold every cell once";
  if ((*path)[0] != 0) return "the path does not start at cell 0";
  std::set<int> seen;
  for (size_t s = 0; s < path->size(); ++s) {
    int k = (*path)[s];
    // The range is tested before k is used as an index below; insert reports false for a cell
    // already visited.
    if (k < 0 || size_t(k) >= level.cells.size() || !seen.insert(k).second) {
      return "the path does not hold every cell once";
    }
    if (s > 0) {
      const auto& p = level.cells[size_t((*path)[s - 1])];
      Cell a = CatPositionToCell(p.x, p.y);
      Cell b = CatPositionToCell(level.cells[size_t(k)].x, level.cells[size_t(k)].y);
      // The distance is counted along rows and columns, so (2, 3) to (2, 4) is 1 and passes, while
      // the diagonal (2, 3) to (3, 4) is 2 and fails.
      if (std::abs(a.i - b.i) + std::abs(a.j - b.j) != 1) {
        return "step " + std::to_string(s) + " is not to a neighbour";
      }
    }
  }
  return "";
}

// A pack that does not load ends the test at once, as there is nothing to walk. Faults in single
// levels are only recorded, so one run lists them across the packs, numbered from 1.
TEST(ContentLevels, EveryLevelOfEveryPackPlaysOut) {
  auto files = PackFiles();
  // Without this, an empty folder would pass with no level checked.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    std::string error;
    if (IsCatPack(file)) {
      auto pack = LoadCatPack(file.string(), &error);
      ASSERT_TRUE(pack) << error;
      EXPECT_FALSE(pack->levels.empty()) << file;
      for (size_t k = 0; k < pack->levels.size(); ++k) {
        EXPECT_EQ(pack->levelFaults[k], "");
        EXPECT_EQ(CheckCatLevel(pack->levels[k]), "") << file << " level " << k + 1;
      }
    } else {
      auto pack = LoadSlidePack(file.string(), &error);
      ASSERT_TRUE(pack) << error;
      EXPECT_FALSE(pack->data.list_Design_Map.empty()) << file;
      for (size_t k = 0; k < pack->data.list_Design_Map.size(); ++k) {
        EXPECT_EQ(pack->levelFaults[k], "");
        // The fault has already failed the test on the line above, so the level is not played out
        // as well.
        if (!pack->levelFaults[k].empty()) continue;
        EXPECT_EQ(CheckSlideLevel(pack->data, k), "") << file << " level " << k + 1;
      }
    }
  }
}

// The tutorial's overlay has four steps, one per swipe of level 1.
TEST(ContentLevels, TutorialLevelTakesFourSwipes) {
  std::string error;
  auto pack = LoadSlidePack(STARPAW_CONTENT_DIR "/levels/test.json", &error);
  ASSERT_TRUE(pack) << error;
  // The path lists its starting cell too, so four swipes make five cells.
  EXPECT_EQ(pack->data.list_Design_Hint[0].list.size(), 5u);
}

// Reads the shipped settings themselves, not a test copy, so a switch left on in them fails here.
TEST(ContentLevels, DControlShipsOff) {
  std::string error;
  auto d = LoadDControl(STARPAW_CONTENT_DIR "/dcontrol.json", &error);
  ASSERT_TRUE(d) << error;
  EXPECT_FALSE(d->reset);
  EXPECT_FALSE(d->unlock_Level);
}

}  // namespace
}  // namespace sp
