// Scripted sessions: any text parses or is refused with one "error line N: ..." line. Parsed
// commands carry numbers the runner can use as they are, and written back one per line they
// parse to the same commands.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/headless/session_script.h"

namespace sp {
namespace {

using fuzz::Require;
using Kind = SessionCommand::Kind;

// Seventeen significant digits are enough for a double to read back as the same value, which lets
// Same compare with ==. The longest such text has 24 characters, so the buffer has room.
std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// One command as a script line.
std::string Line(const SessionCommand& c) {
  switch (c.kind) {
    case Kind::Frames:
      return "frames " + Number(c.number);
    case Kind::Wait:
      return "wait " + Number(c.number);
    case Kind::Tap:
      return "tap " + c.name;
    case Kind::Swipe:
      return "swipe " + c.name;
    case Kind::Drag:
      return "drag " + Number(c.x1) + " " + Number(c.y1) + " " + Number(c.x2) + " " + Number(c.y2) +
             " " + Number(c.number);
    case Kind::Key:
      return "key " + c.name;
    case Kind::ExpectShown:
      return "expect shown " + c.name;
    case Kind::ExpectHidden:
      return "expect hidden " + c.name;
    case Kind::ExpectText:
      return "expect text " + c.name + " " + c.text;
    case Kind::ExpectStore:
      return "expect store " + c.name + " " + Number(c.number);
    case Kind::ExpectLog:
      return "expect log " + c.text;
    case Kind::ExpectFocus:
      return "expect focus " + c.name;
    case Kind::ExpectScale:
      return "expect scale " + c.name + " " + Number(c.number);
    case Kind::Print:
      return "print " + c.name;
    case Kind::Shot:
      return "shot " + c.name;
  }
  // The switch has no default, so a kind without a case ends here, where Require aborts; the
  // return only satisfies the signature.
  Require(false, "a command of no known kind");
  return {};
}

// The line number is left out: written back, command k stands on line k + 1, while the input may
// have had gaps between commands.
bool Same(const SessionCommand& a, const SessionCommand& b) {
  return a.kind == b.kind && a.name == b.name && a.text == b.text && a.number == b.number &&
         a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The runner turns frame counts and seconds into int frame counts, plays drags in floats and
// compares scales as floats.
void RequireUsable(const SessionCommand& c) {
  switch (c.kind) {
    case Kind::Frames:
      // A NaN fails both comparisons, so it is caught here as well.
      Require(c.number >= 0 && c.number <= INT_MAX,
              "a frame count does not fit an int: " + Number(c.number));
      break;
    case Kind::Drag:
      Require(c.number >= 1 && c.number <= INT_MAX,
              "a drag's frame count does not fit an int: " + Number(c.number));
      Require(
          std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2),
          "a drag point is not a finite number");
      break;
    case Kind::Wait:
      // At 60 frames a second, 0.51 s gives 30.6, rounded up to 31 frames. The limit is compared
      // as a double, before anything is narrowed to int.
      Require(c.number >= 0 && std::ceil(c.number * 60.0) <= INT_MAX,
              "a wait does not fit an int frame count: " + Number(c.number));
      break;
    case Kind::ExpectScale:
      // The check follows the cast because 1e39 is a finite double but lies beyond the float
      // range.
      Require(std::isfinite(static_cast<float>(c.number)),
              "an expected scale is not a finite float: " + Number(c.number));
      break;
    // No range is checked for the other kinds; a NaN in their number would still fail the round
    // trip, since it never equals itself.
    default:
      break;
  }
}

}  // namespace
}  // namespace sp

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace sp;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = ParseSession(text, &error);
  if (!script) {
    fuzz::RequireErrorLine(error, "error line ");
    return 0;
  }
  std::string written;
  int line = 0;
  for (const SessionCommand& c : *script) {
    // Starting from 0, this also demands that lines count from 1 and that no two commands share a
    // line.
    Require(c.line > line, "command lines do not increase");
    line = c.line;
    RequireUsable(c);
    written += Line(c) + "\n";
  }
  auto again = ParseSession(written, &error);
  Require(again.has_value(), "written back, the script is refused: " + error + "\n" + written);
  // The lengths must agree first, as the loop below indexes both scripts with the same k.
  Require(again->size() == script->size(), "written back, the script has another length");
  for (size_t k = 0; k < script->size(); ++k)
    Require(Same((*script)[k], (*again)[k]),
            "written back, a command changes: " + Line((*script)[k]));
  return 0;
}
