#pragma once
// The sub-commands of starpaw-design. Each writes its results to `out` and every fault as one
// line to `err`, and returns the process exit code.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "frontend/progress_rules.h"

namespace sp {

struct SolveArgs {
  std::string pack;
  int level = 0;       // 1-based
  std::string dlevel;  // where to write DLevel; empty: nowhere
  std::optional<float> cameraSize;
  std::optional<int32_t> capNumbering, capWalk, capTree, capReadback;
  std::string settings;
};
// Runs the slide solver's automatic run; `out` gets its log lines and nothing else.
int RunSolve(const SolveArgs& a, std::ostream& out, std::ostream& err);

struct WalkArgs {
  std::string pack;
  int level = 0;
  std::optional<int64_t> budget;
  bool first = false;
  std::string settings;
};
// Runs the cat-grid walk; `out` gets its log lines and nothing else.
int RunWalk(const WalkArgs& a, std::ostream& out, std::ostream& err);

struct ValidateArgs {
  std::string pack;
  bool optimal = false;
  // Also check the difficulty curve (FirstCurveDrop): slide levels by their rating, each
  // 60-level cat-grid pack by MeasureCatLevel.
  bool curve = false;
};
int RunValidate(const ValidateArgs& a, std::ostream& out, std::ostream& err);

struct RenderArgs {
  std::string pack;
  int level = 0;    // 1-based
  std::string png;  // the picture to write
};
// Draws the level with the game's art and off-screen renderer, its hint path as numbered arrows.
int RunRender(const RenderArgs& a, std::ostream& out, std::ostream& err);

struct PlotArgs {
  std::string pack;  // a slide pack or a cat-grid file
  std::string png;   // the picture to write
};
// Draws the pack's difficulty curve (see tools/plot_command.cpp).
int RunPlot(const PlotArgs& a, std::ostream& out, std::ostream& err);

struct GenerateArgs {
  std::string out;     // the pack file
  std::string report;  // the levels page (markdown); empty: none
  uint64_t seed = 1;
  int levels = kMainPackLevels;
  std::string settings;
  std::string command;  // the command line, quoted in the report
};
int RunGenerate(const GenerateArgs& a, std::ostream& out, std::ostream& err);

}  // namespace sp
