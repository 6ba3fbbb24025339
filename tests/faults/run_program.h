#pragma once
// Runs a program as a user would, with no shell: its exit status and what it printed.
#include <string>
#include <vector>

namespace sp {

struct ProgramResult {
  int status = -1;  // the exit status; 128 + the signal's number when a signal ended it
  std::string out, err;
};

// `env` changes the environment: "NAME=value" sets, "NAME" unsets.
ProgramResult RunProgram(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env = {});

// The lines of `text`, without their ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace sp
