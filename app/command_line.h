#pragma once
// How every command-line program of the game reads its options: a bad command line is one line
// on stderr, "error: " and what CLI11 found, and one exit status (CLI11's own prints a second
// line and exits with a code of its own per fault, 105 for most).
#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

namespace sp {

// The exit status of a command line that cannot be run as given.
constexpr int kBadCommandLine = 2;

// For an unsigned option: CLI11 reads "-1" into one as its largest value, silently.
inline CLI::Validator NotNegative() {
  return CLI::Validator(
      [](std::string& text) {
        return text.find('-') == std::string::npos ? std::string()
                                                   : text + " is negative, not a number from 0 up";
      },
      "UINT");
}

// Parses `argv` into `cli`. Nothing when the program should go on; else the status to exit with:
// 0 once --help or --version has printed, kBadCommandLine after the one line on `err`.
inline std::optional<int> ParseCommandLine(CLI::App& cli, int argc, char** argv,
                                           std::ostream& err) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return cli.exit(e);
    err << "error: " << e.what() << '\n';
    return kBadCommandLine;
  }
  return std::nullopt;
}

}  // namespace sp
