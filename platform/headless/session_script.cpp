/*
 * Turns the text of a script into a list of commands, at most one per line, and checks word counts
 * and number ranges on the way so that a bad script is refused before a command is played.
 * ParseSession trims each line, splits it into words, picks a branch by the first word and fills
 * one SessionCommand, with the small helpers above it reading numbers and free text. The first
 * malformed line ends the parse: the commands read so far are dropped and the error names that
 * line.
 */
#include "platform/headless/session_script.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

namespace sp {

namespace {

using Kind = SessionCommand::Kind;

// The same blanks that split words, so a line that is not blank has a first word.
constexpr const char* kBlanks = " \t\r\v\f";

std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(kBlanks);
  // Without this return an all-blank string would reach substr with npos as its start, which
  // throws std::out_of_range.
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(kBlanks);
  return s.substr(a, b - a + 1);
}

// The whole word must be the number: "1.5s" stops before the end and is refused. from_chars also
// reads "inf" and "nan", which isfinite turns away. `out` may have been written even when this
// returns false.
bool ParseNumber(const std::string& s, double* out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, *out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(*out);
}

// Reading as long long refuses "1.5", since the parse stops at the dot. On failure `out` is left
// as it was.
bool ParseInt(const std::string& s, double* out) {
  long long v = 0;
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  if (r.ec != std::errc() || r.ptr != end) return false;
  *out = static_cast<double>(v);
  return true;
}

// The runner plays frame counts as ints.
bool ParseFrameCount(const std::string& s, double* out) {
  // The limit is tested on the double, which holds every int exactly: 2147483647 passes and
  // 2147483648 does not.
  return ParseInt(s, out) && *out >= 0 && *out <= INT_MAX;
}

// The rest of the line after the first `skip` words, spaces inside kept.
std::string RestAfterWords(const std::string& line, int skip) {
  // Each turn leaves `p` on the space after a word. For "expect text A b c" and a skip of 3 it
  // ends at 13, so the result is "b c". Just that one space is dropped; further ones belong to the
  // text. A line that ends with the skipped words gives an empty string.
  size_t p = 0;
  for (int k = 0; k < skip; ++k) {
    p = line.find_first_not_of(' ', p);
    if (p == std::string::npos) return {};
    p = line.find(' ', p);
    if (p == std::string::npos) return {};
  }
  return p + 1 <= line.size() ? line.substr(p + 1) : std::string{};
}

// An error line quotes words of the script; its control bytes are written as \xNN so that
// printed on a terminal the line neither moves the cursor nor changes colours.
std::string WithControlBytesEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass the test below 0x20;
    // the cast keeps UTF-8 text unescaped.
    const auto ch = static_cast<unsigned char>(c);
    if (ch < 0x20 || ch == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", ch);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// The match is exact, case included. ParseSession uses it to check a name but stores the word, not
// the Key.
std::optional<Key> SessionKeyNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"back", Key::Back}, {"space", Key::Space},        {"up", Key::Up},
      {"down", Key::Down}, {"left", Key::Left},          {"right", Key::Right},
      {"tab", Key::Next},  {"shift-tab", Key::Previous}, {"enter", Key::Press},
      {"undo", Key::Undo}};
  for (auto& [n, k] : kKeys)
    if (n == name) return k;
  return std::nullopt;
}

std::optional<std::vector<SessionCommand>> ParseSession(const std::string& text,
                                                        std::string* error) {
  std::vector<SessionCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Returns nullopt so that a branch can report and leave in one statement. It reads lineNo by
  // reference, hence the number of the line being parsed; `error` may be null.
  auto fail = [&](const std::string& why) {
    if (error)
      *error = "error line " + std::to_string(lineNo) + ": " + WithControlBytesEscaped(why);
    return std::nullopt;
  };
  static const std::set<std::string> kDirections{"up", "down", "left", "right"};
  static const std::set<std::string> kPrints{"store", "shown", "sounds", "events", "layout"};
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A comment starts at '#' except inside the free text of expect text/log.
    std::string head = Trim(line);
    // This has to be settled before the cut at '#', which would otherwise shorten the expected
    // text.
    bool freeText = head.rfind("expect text ", 0) == 0 || head.rfind("expect log ", 0) == 0;
    if (!freeText) {
      if (size_t h = line.find('#'); h != std::string::npos) line = line.substr(0, h);
      line = Trim(line);
    } else {
      line = head;
    }
    // lineNo has already been raised, so skipped lines still count and c.line matches the script
    // as an editor shows it.
    if (line.empty()) continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    SessionCommand c{};
    c.line = lineNo;
    const std::string& cmd = w[0];
    auto need = [&](size_t n) { return w.size() == n; };
    if (cmd == "frames" || cmd == "wait") {
      c.kind = cmd == "frames" ? Kind::Frames : Kind::Wait;
      if (!need(2)) return fail(cmd + " takes one number");
      // The limit on seconds, about 35.8 million, keeps seconds times 60 frames within an int.
      bool ok = cmd == "frames" ? ParseFrameCount(w[1], &c.number)
                                : ParseNumber(w[1], &c.number) && c.number <= INT_MAX / 60.0;
      if (!ok || c.number < 0)
        return fail("\"" + w[1] + "\" is not a valid " +
                    (cmd == "frames" ? "frame count" : "number of seconds"));
    } else if (cmd == "tap") {
      if (!need(2)) return fail("tap takes one object name");
      c.kind = Kind::Tap;
      c.name = w[1];
    } else if (cmd == "swipe") {
      if (!need(2) || !kDirections.count(w[1])) return fail("swipe takes up, down, left or right");
      c.kind = Kind::Swipe;
      c.name = w[1];
    } else if (cmd == "drag") {
      if (!need(6)) return fail("drag takes X1 Y1 X2 Y2 FRAMES");
      c.kind = Kind::Drag;
      double v[4];
      for (int k = 0; k < 4; ++k) {
        if (!ParseNumber(w[1 + k], &v[k])) return fail("\"" + w[1 + k] + "\" is not a number");
        // Turning a double beyond float's range into a float is undefined, so 1e300, a valid
        // double, is stopped before the casts below.
        if (std::fabs(v[k]) > FLT_MAX) return fail("\"" + w[1 + k] + "\" is out of range");
      }
      // ParseFrameCount lets 0 through, but a drag needs at least one frame.
      if (!ParseFrameCount(w[5], &c.number) || c.number < 1)
        return fail("\"" + w[5] + "\" is not a frame count of 1 or more");
      c.x1 = static_cast<float>(v[0]), c.y1 = static_cast<float>(v[1]);
      c.x2 = static_cast<float>(v[2]), c.y2 = static_cast<float>(v[3]);
    } else if (cmd == "key") {
      if (!need(2) || !SessionKeyNamed(w[1]))
        return fail("key takes back, space, up, down, left, right, tab, shift-tab or enter");
      c.kind = Kind::Key;
      c.name = w[1];
    } else if (cmd == "expect") {
      if (w.size() < 2) return fail("expect needs shown, hidden, text, store, log, focus or scale");
      const std::string& what = w[1];
      if (what == "shown" || what == "hidden") {
        if (!need(3)) return fail("expect " + what + " takes one object name");
        c.kind = what == "shown" ? Kind::ExpectShown : Kind::ExpectHidden;
        c.name = w[2];
      } else if (what == "text") {
        if (w.size() < 3) return fail("expect text takes NAME TEXT");
        c.kind = Kind::ExpectText;
        c.name = w[2];
        // Cut from the line, not joined from the words, so that spaces inside the text survive.
        c.text = RestAfterWords(line, 3);
      } else if (what == "store") {
        if (!need(4)) return fail("expect store takes KEY VALUE");
        c.kind = Kind::ExpectStore;
        c.name = w[2];
        // A value such as 99999999999 fits long long and parses; the range test is what refuses
        // it.
        if (!ParseInt(w[3], &c.number) || c.number < INT32_MIN || c.number > INT32_MAX)
          return fail("\"" + w[3] + "\" is not a 32-bit integer");
      } else if (what == "focus") {
        if (!need(3)) return fail("expect focus takes one object name, or none");
        c.kind = Kind::ExpectFocus;
        c.name = w[2];
      } else if (what == "scale") {
        if (!need(4)) return fail("expect scale takes NAME VALUE");
        c.kind = Kind::ExpectScale;
        c.name = w[2];
        if (!ParseNumber(w[3], &c.number) || std::fabs(c.number) > FLT_MAX)
          return fail("\"" + w[3] + "\" is not a number");
      } else if (what == "log") {
        c.kind = Kind::ExpectLog;
        c.text = RestAfterWords(line, 2);
      } else {
        return fail("unknown expectation \"" + what + "\"");
      }
    } else if (cmd == "print") {
      if (!need(2) || !kPrints.count(w[1]))
        return fail("print takes store, shown, sounds or events");
      c.kind = Kind::Print;
      c.name = w[1];
    } else if (cmd == "shot") {
      // The length is tested first because size() - 4 would wrap round on a shorter word. Five
      // characters mean at least one before the extension: "a.png" passes, ".png" does not.
      if (!need(2) || w[1].size() < 5 || w[1].substr(w[1].size() - 4) != ".png")
        return fail("shot takes one FILE.png");
      c.kind = Kind::Shot;
      c.name = w[1];
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    out.push_back(std::move(c));
  }
  // A script of blanks and comments gives an empty list, not nullopt, so success is told by the
  // optional and not by the size.
  return out;
}

}  // namespace sp
