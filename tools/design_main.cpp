// starpaw-design: the command line of the design tools. Each sub-command fills its argument
// record and hands it to its runner beside it.
#include <CLI/CLI.hpp>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/content_dir.h"
#include "tools/commands.h"

#ifndef STARPAW_CONTENT_DIR
// Used when the build sets no content directory. The value is handed to FindContentDir, whose
// result starts the default settings path.
#define STARPAW_CONTENT_DIR "content"
#endif

namespace {

// A number above zero; CLI11's own check names its huge upper bound in the message.
const CLI::Validator kPositive(
    [](std::string& v) {
      // std::stod throws both for text that does not start with a number and for one out of range;
      // the empty catch lets either case reach the message below. CLI11 reads an empty string from
      // a validator as a pass. "nan" is refused too, since it compares false with 0.
      try {
        if (std::stod(v) > 0) return std::string();
      } catch (const std::exception&) {
      }
      return v + " is not a number above 0";
    },
    "POSITIVE");
// Unlike kPositive this lets 0 through, so --budget 0 is accepted while --level 0 is refused.
const CLI::Validator kNotNegative(
    [](std::string& v) {
      try {
        if (std::stod(v) >= 0) return std::string();
      } catch (const std::exception&) {
      }
      return v + " is not a number of 0 or more";
    },
    "NOT NEGATIVE");

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Starpaw design tools", "starpaw-design"};
  // STARPAW_VERSION must be a string literal, because it is joined to the text before it at
  // compile time.
  app.set_version_flag("--version", "starpaw-design " STARPAW_VERSION);
  // Exactly one sub-command must be given, which is why the last return of main can run generate
  // without testing g.
  app.require_subcommand(1);
  // Lets --settings stand after the sub-command's name as well as before it. Sub-commands copy
  // this setting from app when they are added, so it has to come before the first add_subcommand.
  app.fallthrough();
  // The default has to be in the string before add_option, since capture_default_str takes the
  // value of that moment for the help text.
  std::string settings = sp::FindContentDir(STARPAW_CONTENT_DIR) + "/settings.json";
  app.add_option("--settings", settings, "per-scene settings (solver caps)")->capture_default_str();

  sp::SolveArgs solve;
  CLI::App* s = app.add_subcommand("solve", "run the slide solver on a level; stdout is its log");
  s->add_option("pack", solve.pack, "slide pack (JSON)")->required();
  s->add_option("--level", solve.level, "level number, from 1")->required()->check(kPositive);
  s->add_option("--dlevel", solve.dlevel, "write the DLevel record (JSON) here");
  s->add_option("--camera-size", solve.cameraSize,
                "the design scene's camera size (default: the level's)")
      ->check(kPositive);
  s->add_option("--cap-numbering", solve.capNumbering,
                "iterations allowed to the tile numbering (default: the settings')")
      ->check(kPositive);
  s->add_option("--cap-walk", solve.capWalk,
                "iterations allowed to the path walk (default: the settings')")
      ->check(kPositive);
  s->add_option("--cap-tree", solve.capTree,
                "iterations allowed to the reach-tree detour (default: the settings')")
      ->check(kPositive);
  s->add_option("--cap-readback", solve.capReadback,
                "iterations allowed to reading the path back (default: the settings')")
      ->check(kPositive);

  sp::WalkArgs walk;
  CLI::App* w = app.add_subcommand("walk", "search a path through every cell of a cat-grid level");
  w->add_option("pack", walk.pack, "cat-grid pack (JSON)")->required();
  w->add_option("--level", walk.level, "level number, from 1")->required()->check(kPositive);
  w->add_option("--budget", walk.budget, "calls of the search (default: the settings' numerTry)")
      ->check(kNotNegative);
  w->add_flag("--first", walk.first, "stop at the first full path, skipping dead subtrees");

  sp::ValidateArgs validate;
  CLI::App* v = app.add_subcommand("validate", "check a slide or cat-grid pack");
  v->add_option("pack", validate.pack, "pack (JSON)")->required();
  v->add_flag("--optimal", validate.optimal,
              "also check that every slide path has the fewest swipes");
  v->add_flag("--curve", validate.curve,
              "also check that after level 10 no level rates below 80 % of the mean of the five "
              "before it");

  sp::RenderArgs render;
  CLI::App* r = app.add_subcommand("render", "draw a slide level and its hint path to a PNG");
  r->add_option("pack", render.pack, "slide pack (JSON)")->required();
  r->add_option("--level", render.level, "level number, from 1")->required()->check(kPositive);
  r->add_option("--png", render.png, "the picture to write")->required();

  sp::PlotArgs plot;
  CLI::App* p = app.add_subcommand("plot", "draw a pack's difficulty curve to a PNG");
  p->add_option("pack", plot.pack, "slide pack or cat-grid pack (JSON)")->required();
  p->add_option("--png", plot.png, "the picture to write")->required();

  sp::GenerateArgs generate;
  CLI::App* g = app.add_subcommand("generate", "author a slide pack");
  g->add_option("--out", generate.out, "the pack to write")->required();
  g->add_option("--report", generate.report, "write the levels page (markdown) here");
  g->add_option("--seed", generate.seed, "random seed")
      ->capture_default_str()
      ->check(sp::NotNegative());
  // The lower bound matters beyond the message: GeneratePack returns an empty list for fewer than
  // one level, and RunGenerate reads the first and last level without testing for that.
  g->add_option("--levels", generate.levels, "number of levels")
      ->capture_default_str()
      ->check(CLI::Range(1, 500));

  // A status here means the run ends now, with no runner called; otherwise the records are filled
  // and main goes on.
  if (auto status = sp::ParseCommandLine(app, argc, argv, std::cerr)) return *status;

  // Copied only after parsing, because --settings may have replaced the default. The other three
  // records take no settings path.
  solve.settings = walk.settings = generate.settings = settings;
  generate.command = "starpaw-design";
  // Rebuilds the command line for the report. The fixed name stands in for argv[0], so the page
  // does not change with the path the tool was started by.
  for (int k = 1; k < argc; ++k) generate.command += std::string(" ") + argv[k];

  if (s->parsed()) return sp::RunSolve(solve, std::cout, std::cerr);
  if (w->parsed()) return sp::RunWalk(walk, std::cout, std::cerr);
  if (v->parsed()) return sp::RunValidate(validate, std::cout, std::cerr);
  if (r->parsed()) return sp::RunRender(render, std::cout, std::cerr);
  if (p->parsed()) return sp::RunPlot(plot, std::cout, std::cerr);
  return sp::RunGenerate(generate, std::cout, std::cerr);
}
