#pragma once
// The scripted-session language: one command per line, '#' starts a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input.h"

namespace sp {

// The keys a script can press, by name: back, space, up, down, left, right, tab, shift-tab
// (the menu focus) and enter (presses the focused button).
std::optional<Key> SessionKeyNamed(std::string_view name);

struct SessionCommand {
  enum class Kind {
    Frames,
    Wait,
    Tap,
    Swipe,
    Drag,
    Key,
    ExpectShown,
    ExpectHidden,
    ExpectText,
    ExpectStore,
    ExpectLog,
    ExpectFocus,
    ExpectScale,  // the shown object's own scale (x), to within 0.005
    Print,
    Shot,
  };
  Kind kind;
  int line = 0;
  std::string name;   // object name, key name, swipe/key direction, print subject, file
  std::string text;   // expect text/log: the rest of the line
  double number = 0;  // frames, seconds, store value, drag frames
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Parses a whole script. On a malformed line returns nothing and sets `error` to
// "error line N: ...".
std::optional<std::vector<SessionCommand>> ParseSession(const std::string& text,
                                                        std::string* error);

}  // namespace sp
