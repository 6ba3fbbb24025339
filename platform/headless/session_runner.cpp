/*
 * Plays a parsed script against the engine and writes log lines, printed state and failures to one
 * stream. Input commands become snapshots passed one per frame to the frame hook, while checks,
 * prints and shots look at the world as the last frame left it and run no frame. A failed command
 * is counted and the script goes on, so one run reports every failure before Run returns 1. The
 * frame hook must be set before the first input command.
 */
#include "platform/headless/session_runner.h"

#include <cmath>
#include <cstdio>
#include <iomanip>

#include "platform/render/graphic.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sp {

SessionRunner::SessionRunner(Engine& engine, SessionHooks hooks, std::ostream& out)
    : engine_(engine), hooks_(std::move(hooks)), out_(out) {
  engine_.log.AddSink([this](LogLevel l, std::string_view t) {
    out_ << (l == LogLevel::Info ? "log info: " : "log warning: ") << t << '\n';
    // Stored without the level prefix, since ExpectLog compares the bare text.
    logSinceExpect_.emplace_back(t);
  });
  if (!hooks_.isPanel) {
    hooks_.isPanel = [](const Object& o) {
      // rfind from position 0 can match only at the start, so this is a prefix test.
      return o.name.rfind("obj", 0) == 0 || o.name.rfind("panel", 0) == 0;
    };
  }
}

void SessionRunner::Step(const InputSnapshot& in) {
  // Remembered so that idle frames and key presses leave the pointer where it last was.
  pointer_ = in.pointer;
  hooks_.frame(in);
}

void SessionRunner::Idle(int frames) {
  for (int k = 0; k < frames; ++k) Step({false, false, false, pointer_, {}});
}

void SessionRunner::Fail(const SessionCommand& c, const std::string& why) {
  ++failures_;
  out_ << "FAIL line " << c.line << ": " << why << '\n';
}

Object* SessionRunner::FindNamed(const std::string& name, bool shownOnly) const {
  // A shown object wins when several share the name; a hidden one is returned only if the caller
  // allows it.
  if (Object* o = engine_.world.FindShown(name)) return o;
  return shownOnly ? nullptr : engine_.world.Find(name);
}

void SessionRunner::Drag(Vec2 from, Vec2 to, int frames) {
  // The three flags are press, hold and release: press and hold here, hold alone while moving,
  // release alone at the end.
  Step({true, true, false, from, {}});
  for (int k = 1; k <= frames; ++k) {
    // With 2 frames the pointer is halfway, then all the way, so it reaches `to` before the
    // release. With 0 the loop is skipped and nothing is divided.
    float t = static_cast<float>(k) / frames;
    Step({false, true, false, from + (to - from) * t, {}});
  }
  Step({false, false, true, to, {}});
}

void SessionRunner::Tap(const SessionCommand& c) {
  Object* o = FindNamed(c.name, true);
  if (!o) {
    Fail(c,
         "tap " + c.name + ": " + (engine_.world.Find(c.name) ? "it is hidden" : "no such object"));
    return;
  }
  // An object without a width has no rectangle to centre on, so its own point on the screen is
  // used.
  Vec2 centre =
      o->rectSize.x > 0 ? RectOnScreen(engine_.world, *o).Centre() : ToScreen(engine_.world, *o).p;
  if (centre.x < 0 || centre.x > kScreenWidth || centre.y < 0 || centre.y > kScreenHeight) {
    Fail(c, "tap " + c.name + ": it is off screen");
    return;
  }
  if (Object* hit = HitTest(engine_.world, centre)) {
    auto within = [](const Object* inner, const Object* outer) {
      for (const Object* p = inner; p; p = p->Parent())
        if (p == outer) return true;
      return false;
    };
    // A hit on a descendant of the target or on one of its ancestors counts as reaching it; a hit
    // elsewhere means something covers it. When nothing is hit the tap still goes ahead.
    if (!within(hit, o) && !within(o, hit)) {
      Fail(c, "tap " + c.name + ": it is covered by " + hit->name);
      return;
    }
  }
  // Screen y runs down from the top but pointer y runs up from the bottom: on a 1280 high screen,
  // y = 100 becomes 1180.
  Vec2 p{centre.x, kScreenHeight - centre.y};
  Step({true, true, false, p, {}});
  Step({false, false, true, p, {}});
}

int SessionRunner::Run(const std::vector<SessionCommand>& script) {
  using K = SessionCommand::Kind;
  for (const SessionCommand& c : script) {
    switch (c.kind) {
      case K::Frames:
        Idle(static_cast<int>(c.number));
        break;
      case K::Wait:
        // Rounds up to whole frames at 60 per second: 0.51 s is 30.6, so 31 frames. The small
        // subtraction keeps a rounding error just above a whole number from adding a frame.
        Idle(static_cast<int>(std::ceil(c.number * 60.0 - 1e-9)));
        break;
      case K::Tap:
        Tap(c);
        break;
      case K::Swipe: {
        Vec2 centre{kScreenWidth / 2.0f, kScreenHeight / 2.0f};
        // Pointer y grows upwards, so "up" adds 40. A name other than the first three means right.
        Vec2 d = c.name == "up"     ? Vec2{0, 40}
                 : c.name == "down" ? Vec2{0, -40}
                 : c.name == "left" ? Vec2{-40, 0}
                                    : Vec2{40, 0};
        Drag(centre, centre + d, 2);  // down, two moves: three frames, then release
        break;
      }
      case K::Drag:
        Drag({c.x1, c.y1}, {c.x2, c.y2}, static_cast<int>(c.number));
        break;
      case K::Key: {
        // The name must be one SessionKeyNamed knows, because its result is dereferenced directly.
        Step({false, false, false, pointer_, {*SessionKeyNamed(c.name)}});
        break;
      }
      case K::ExpectShown:
        if (!engine_.world.FindShown(c.name))
          Fail(c, "expected " + c.name + " shown, " +
                      (engine_.world.Find(c.name) ? "it is hidden" : "no such object"));
        break;
      case K::ExpectHidden:
        // A missing object fails instead of counting as hidden, so a misspelt name cannot pass.
        if (!engine_.world.Find(c.name))
          Fail(c, "expected " + c.name + " hidden, no such object");
        else if (engine_.world.FindShown(c.name))
          Fail(c, "expected " + c.name + " hidden, it is shown");
        break;
      case K::ExpectText: {
        // Hidden objects are accepted here, so text can be checked before it is shown.
        Object* o = FindNamed(c.name, false);
        Text* t = o ? o->Get<Text>() : nullptr;
        if (!t)
          Fail(c, "expected text of " + c.name + ", " + (o ? "it has no text" : "no such object"));
        else if (t->text != c.text)
          Fail(c, "expected text of " + c.name + " \"" + c.text + "\", it is \"" + t->text + "\"");
        break;
      }
      case K::ExpectStore: {
        // Without a store every value reads as 0, so expecting 0 passes.
        int32_t v = engine_.store ? engine_.store->Read(c.name) : 0;
        if (v != static_cast<int32_t>(c.number))
          Fail(c, "expected store " + c.name + " " +
                      std::to_string(static_cast<int32_t>(c.number)) + ", it is " +
                      std::to_string(v));
        break;
      }
      case K::ExpectFocus: {
        // The focused button's object, or "none".
        auto* ui = engine_.Service<UiSystem>();
        Button* b = ui ? ui->Focused(engine_.world) : nullptr;
        std::string at = b ? b->object().name : "none";
        if (at != c.name) Fail(c, "expected the focus on " + c.name + ", it is on " + at);
        break;
      }
      case K::ExpectScale: {
        // Only the x scale is compared, within 0.005: for an expected 1, 1.004 passes and 1.006
        // fails.
        Object* o = FindNamed(c.name, true);
        if (!o) {
          Fail(c, "expected the scale of " + c.name + ", " +
                      (engine_.world.Find(c.name) ? "it is hidden" : "no such object"));
        } else if (std::fabs(o->localScale.x - c.number) > 0.005) {
          char text[80];
          std::snprintf(text, sizeof text, " %g, it is %.3f", c.number, o->localScale.x);
          Fail(c, "expected the scale of " + c.name + text);
        }
        break;
      }
      case K::ExpectLog: {
        bool found = false;
        for (auto& l : logSinceExpect_) found = found || l == c.text;
        // Drops all lines, found or not. After lines a and b, expecting b and then a fails,
        // because the first check already used up both.
        logSinceExpect_.clear();
        if (!found) Fail(c, "expected log line \"" + c.text + "\"");
        break;
      }
      // A name that is neither built in nor among the hooks prints nothing and is not a failure.
      case K::Print:
        if (c.name == "store") {
          if (engine_.store)
            for (auto& [k, v] : engine_.store->All()) out_ << "store " << k << ' ' << v << '\n';
        } else if (c.name == "shown") {
          engine_.world.ForEach([&](Object& o) {
            if (o.ActiveInHierarchy() && hooks_.isPanel(o)) out_ << "shown " << o.name << '\n';
          });
        } else if (auto it = hooks_.prints.find(c.name); it != hooks_.prints.end()) {
          for (auto& l : it->second()) out_ << l << '\n';
        }
        break;
      case K::Shot: {
        std::string path = c.name;
        // Only relative paths go under the shots directory; an absolute one is used as it stands.
        if (!hooks_.shotsDir.empty() && !path.empty() && path[0] != '/')
          path = hooks_.shotsDir + "/" + path;
        DrawList list;
        BuildDrawList(engine_.world, list);
        if (!hooks_.renderer) {
          Fail(c, "shot " + path + ": no renderer");
          break;
        }
        hooks_.renderer->Draw(list);
        if (!hooks_.renderer->SavePng(path)) Fail(c, "shot " + path + ": cannot write the file");
        break;
      }
    }
  }
  out_.flush();
  return failures_ ? 1 : 0;
}

}  // namespace sp
