/*
 * Parses a played run's options, then makes the folder it plays in; parsing comes first because
 * RunFolder changes the working folder, against which a relative content path would then be
 * resolved.
 */
#include "tests/support/played_run_options.h"

#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

namespace sp {

namespace fs = std::filesystem;

int ReadPlayedRun(int argc, char** argv, const PlayedRunCommandLine& line,
                  PlayedRunOptions& options) {
  CLI::App cli{line.about};
  cli.add_option(line.countName, options.count, line.countHelp)
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", options.seed, "Seed of the player and the game")->capture_default_str();
  cli.add_option("--content", options.content, "Folder of the game's content")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  cli.add_option("--keep", options.keep,
                 "Play in this new folder and keep it (store, events, screenshots)");
  cli.add_option("--trace-from", options.traceFrom, line.traceHelp);
  if (line.more) line.more(cli);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 prints the help or the error here and gives 0 for help; its various error codes all
    // become 2.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  options.content = fs::absolute(options.content).string();
  return -1;
}

RunFolder::RunFolder(const std::string& prefix, const std::string& keep) {
  std::error_code ec;
  if (!keep.empty()) {
    // create_directories returns false for a folder that already exists, so an earlier run's
    // folder is refused, not reused.
    if (!fs::create_directories(keep, ec)) {
      std::cerr << "error: " << keep << ": cannot be made as a new folder\n";
      return;
    }
    // Made absolute before the working folder changes below, or a relative path would no longer
    // lead here.
    path_ = fs::absolute(keep).string();
    kept_ = true;
  } else {
    std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (ec || !mkdtemp(pattern.data())) {
      std::cerr << "error: cannot make a folder from " << pattern << '\n';
      return;
    }
    path_ = pattern;
  }
  fs::current_path(path_, ec);
}

RunFolder::~RunFolder() {
  if (path_.empty() || kept_) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace sp
