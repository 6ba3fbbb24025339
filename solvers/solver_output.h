#pragma once
// What the slide solvers write: a solution path in playing order and the design cell. The level
// design records (levels/design_records.h) keep it for the front end and the design scene.
#include <cstdint>
#include <vector>

namespace sp {

// The solvers' output: a solution path in playing order.
struct DLevel {
  struct Info {
    int32_t iIndex = 0, jIndex = 0;
    friend bool operator==(const Info&, const Info&) = default;
  };
  std::vector<Info> Hint;
  Info design;
};

}  // namespace sp
