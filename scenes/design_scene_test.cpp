// The "DesignSlide" scene over the real game: the solver's first frame, tile taps, btn_Creat_Hint
// and the DLevel file.
#include "scenes/design_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "levels/design_components.h"
#include "platform/ui/ui_system.h"
#include "scenes/game.h"
#include "tests/support/game_harness.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Level 1: a row of three tiles, cells [8, 8] to [8, 10], start on the left. Level 2: two tiles
// in one cell.
const char kPack[] = R"({ "list_Design_Map": [
  { "list": [ { "x": -0.5, "y": 1 }, { "x": 0.5, "y": 1 }, { "x": 1.5, "y": 1 } ] },
  { "list": [ { "x": -0.5, "y": 1 }, { "x": -0.5, "y": 1 } ] } ],
  "list_Design_Hint": [ { "list": [] }, { "list": [] } ],
  "list_Camera_Size": [ 5, 5 ] })";

// A file that cannot be opened reads as an empty string, which the JSON parser then rejects.
std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the whole game on the small pack above. A test calls Start for a playable level, or Design
// and Open by itself when start-up is expected to fail.
class DesignSlide : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(dir_ / "pack.json") << kPack; }
  void TearDown() override { h_.Close(); }  // before log_, which hears its teardown
  // Only fills in the options. They take effect at the next h_.Open, so this must come first.
  void Design(int level, const std::string& dLevelPath) {
    GameOptions& o = h_.options;
    o.packPath = (dir_ / "pack.json").string();
    o.firstScene = "DesignSlide";
    o.designLevel = level;
    o.dLevelPath = dLevelPath;
  }
  void Start(const std::string& dLevelPath) {
    Design(1, dLevelPath);
    std::string error;
    ASSERT_TRUE(h_.Open(&error)) << error;
    // Attached between Open and Start so that it hears the solver, which runs in the frame below.
    log_ = std::make_unique<LogCapture>(h_.engine().log);
    h_.game().Start();
    h_.Frame();
  }
  void Frame(const InputSnapshot& in) { h_.Frame(in); }
  void TapAt(Vec2 screen) { h_.TapAt(screen); }
  World& W() { return h_.world(); }
  void TapTile(int k) { TapAt(ToScreen(W(), *W().Find("Tile" + std::to_string(k))).p); }
  void TapButton(const char* name) { TapAt(RectOnScreen(W(), *W().Find(name)).Centre()); }
  std::string Label(int k) {
    return W().Find("Tile" + std::to_string(k))->Child(0)->FindChild("Label")->Get<Text>()->text;
  }
  AlgorithmComponent& A() { return *W().Find("Algorithm")->Get<AlgorithmComponent>(); }

  test::GameHarness h_{"starpaw-design"};
  // Refers to a path held by `h_`, which therefore has to be declared before it.
  const fs::path& dir_ = h_.folder().path();
  std::unique_ptr<LogCapture> log_;
};

TEST_F(DesignSlide, FirstFrameRunsTheSolverOntoTheTiles) {
  Start("");
  std::vector<std::string> lines = log_->Texts();
  // Stops the test here if nothing was logged, since lines[0] and lines.back() need at least one
  // entry.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-0-");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "CO DUONG DI"), lines.end());
  // Nodes: the start [8, 8] and the far end [8, 10]; the middle tile is crossed, not numbered.
  EXPECT_EQ(Label(0), "0");
  EXPECT_EQ(Label(1), "");
  EXPECT_EQ(Label(2), "1");
  auto* p = W().Find("Tile2")->Get<Info_PointMove>();
  EXPECT_EQ(p->Index_Value, 1);
  EXPECT_EQ(p->index_I, 8);
  EXPECT_EQ(p->index_J, 10);
  EXPECT_EQ(W().Find("Level")->Get<Hint_Level>()->camera_Size, 5);
  // The automatic path names just the two numbered cells; the crossed cell [8, 9] is left out,
  // unlike in a hand-picked path.
  EXPECT_EQ(A().solver().dLevel.Hint, (std::vector<DLevel::Info>{{8, 8}, {8, 10}}));
  // The panel's last row is the solver's last line.
  EXPECT_EQ(W().Find("LogLine7")->Get<Text>()->text, lines.back());
}

// The tiles are tapped from right to left, against their order in the level, so the saved path can
// match only if it follows the taps.
TEST_F(DesignSlide, TappedTilesBecomeTheSavedPath) {
  fs::path out = dir_ / "dlevel.json";
  Start(out.string());
  TapTile(2);
  TapTile(1);
  TapTile(0);
  ASSERT_EQ(A().list_Hint_Creat.size(), 3u);
  EXPECT_EQ(A().list_Hint_Creat[0]->name, "Tile2");
  EXPECT_TRUE(W().Find("Tile1")->Child(3)->ActiveSelf());  // picked tiles show their ring
  EXPECT_FALSE(fs::exists(out));                           // only the button saves
  TapButton("btn_Creat_Hint");
  // The save message comes last, after the line that lists the path.
  EXPECT_EQ(log_->lines.back().text, "DLevel saved to " + out.string());
  EXPECT_EQ(log_->lines[log_->lines.size() - 2].text,
            "Creat_Hint_Bang_Tay: 3 cells [8, 10] [8, 9] [8, 8]");
  // Parsing and dumping again removes the file's spacing from the comparison. `design` is still
  // the level's start [8, 8], although this path begins at [8, 10].
  EXPECT_EQ(
      nlohmann::json::parse(Read(out)).dump(),
      R"({"Hint":[{"iIndex":8,"jIndex":10},{"iIndex":8,"jIndex":9},{"iIndex":8,"jIndex":8}],"design":{"iIndex":8,"jIndex":8}})");

  // Clear, then the button writes an empty path over it.
  TapButton("btnClearHint");
  EXPECT_TRUE(A().list_Hint_Creat.empty());
  EXPECT_FALSE(W().Find("Tile1")->Child(3)->ActiveSelf());
  TapButton("btn_Creat_Hint");
  // The second save replaces the three cells with none, so an empty path is written, not skipped.
  EXPECT_EQ(nlohmann::json::parse(Read(out))["Hint"].size(), 0u);
}

// The list is never cleared in this test, so a wrong pick in an earlier case would still show in
// the later checks.
TEST_F(DesignSlide, OnlyATapInsideOneTileWithNoControlAbovePicks) {
  Start("");
  Vec2 t0 = ToScreen(W(), *W().Find("Tile0")).p, t1 = ToScreen(W(), *W().Find("Tile1")).p;
  // Pressed on one tile, released on the next.
  Frame({true, true, false, {t0.x, kScreenHeight - t0.y}, {}});
  // Tile0 saw the press but not the release, and Tile1 the release but not the press, so neither
  // is picked. Pointer y runs down from the top and screen y up from the bottom, hence the
  // subtraction.
  Frame({false, false, true, {t1.x, kScreenHeight - t1.y}, {}});
  // Off the board.
  TapAt({t0.x, t0.y + 300});
  EXPECT_TRUE(A().list_Hint_Creat.empty());
  // A tile moved under the button is covered by it.
  Object& tile = *W().Find("Tile0");
  Vec2 button = RectOnScreen(W(), *W().Find("btn_Creat_Hint")).Centre();
  // Puts the tile's centre right under the button's, so the tap is inside the tile and only the
  // control above it can refuse the pick.
  tile.SetWorldPosition({ScreenToWorld(W(), button).x, ScreenToWorld(W(), button).y, 0});
  TapAt(button);
  EXPECT_TRUE(A().list_Hint_Creat.empty());
}

TEST_F(DesignSlide, AFileThatCannotBeWrittenIsOneWarning) {
  // The folder "missing" is not created, which makes the write fail.
  std::string out = (dir_ / "missing" / "dlevel.json").string();
  Start(out);
  TapTile(0);
  size_t before = log_->lines.size();
  TapButton("btn_Creat_Hint");
  // Two new lines: the path, which is logged before saving, and the warning.
  ASSERT_EQ(log_->lines.size(), before + 2);
  const auto& last = log_->lines.back();
  EXPECT_EQ(last.level, LogLevel::Warning);
  // Finding the text at position 0 means the line starts with it. The reason after the path is
  // left open.
  EXPECT_EQ(last.text.rfind("DLevel not saved: " + out + ": ", 0), 0u) << last.text;
}

TEST_F(DesignSlide, ALevelThatCannotBeLaidOutStopsStartUp) {
  std::string pack = (dir_ / "pack.json").string();
  const std::pair<int, std::string> cases[] = {
      {3, pack + ": level 3: no such level (the pack has 2)"},
      {0, pack + ": level 0: no such level (the pack has 2)"},
      {2, pack + ": level 2: list_Design_Map[1]: two tiles in cell [8, 8] (list[0] and list[1])"},
  };
  // One harness serves all three cases, since a failed Open leaves no game running. Levels 3 and 0
  // lie just outside the pack's 1 to 2, and level 2 exists but has two tiles in one cell.
  for (const auto& [level, message] : cases) {
    std::string error;
    Design(level, "");
    EXPECT_FALSE(h_.Open(&error));
    EXPECT_EQ(error, message);
  }
}

}  // namespace
}  // namespace sp
