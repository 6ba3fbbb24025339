/*
 * Chooses random moves for a player and carries them out through a session runner. A weighted roll
 * picks the kind of move, and taps are aimed only at buttons that a hit test at their centre
 * really reaches. Every choice draws from the player's one generator, so adding, removing or
 * reordering draws changes all later moves of a seed.
 */
#include "tests/soak/soak_player.h"

#include <sstream>

#include "board/player_control.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace sp {

namespace {

// The button a press at this object would reach, as the UI system finds it.
const Button* ButtonOf(const Object* o) {
  // Climbs from the hit object, since a press on a label belongs to the button above it. A button
  // that is not interactable still ends the climb, so it hides any button further up.
  for (; o; o = o->Parent())
    if (auto* b = o->Get<Button>(); b && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

}  // namespace

std::vector<TapTarget> TapTargets(const World& world) {
  std::vector<TapTarget> out;
  world.ForEach([&](Object& o) {
    auto* button = o.Get<Button>();
    if (!button || !button->interactable || !button->IsActiveAndEnabled()) return;
    // An object without a width has no usable rectangle, so its own position stands in for the
    // centre.
    Vec2 centre = o.rectSize.x > 0 ? RectOnScreen(world, o).Centre() : ToScreen(world, o).p;
    if (centre.x < 0 || centre.x > kScreenWidth || centre.y < 0 || centre.y > kScreenHeight) return;
    // When something else covers the centre, the hit leads to another button or to none, and this
    // one is left out.
    if (ButtonOf(HitTest(world, centre)) != button) return;
    // Screen points count down from the top and pointer points up from the bottom, hence the flip
    // of y.
    out.push_back({&o, {centre.x, kScreenHeight - centre.y}});
  });
  return out;
}

std::string DescribeMove(const SoakMove& m) {
  const SessionCommand& c = m.command;
  std::ostringstream s;
  switch (c.kind) {
    case SessionCommand::Kind::Frames:
      s << "frames " << c.number;
      break;
    case SessionCommand::Kind::Swipe:
      s << "swipe " << c.name;
      break;
    case SessionCommand::Kind::Key:
      if (m.brisk.empty()) {
        s << "key " << c.name;
      } else {
        s << "keys " << c.name;
        for (const SessionCommand& k : m.brisk) s << ' ' << k.name;
        s << ", brisk";
      }
      break;
    // Taps are stored as drags too; only the control's name tells them apart.
    default:
      if (!m.tapped.empty())
        s << "tap " << m.tapped << " at ";
      else
        s << "drag ";
      s << c.x1 << ' ' << c.y1 << ' ' << c.x2 << ' ' << c.y2 << ' ' << c.number;
  }
  return s.str();
}

void PlayMove(SessionRunner& runner, const SoakMove& m) {
  runner.Run({m.command});
  for (const SessionCommand& key : m.brisk) {
    for (int k = 0; k < kBriskWaitFrames; ++k) {
      // Looked up again on every pass, because the frame just run may have replaced or removed the
      // pet. With no pet, or one at rest, the key goes out without a wait.
      const Player_Control* pet = Player_Control::Instance;
      if (!pet || !pet->isMoveLast) break;
      SessionCommand frame{};
      frame.kind = SessionCommand::Kind::Frames;
      frame.number = 1;
      runner.Run({frame});
    }
    runner.Run({key});
  }
}

SoakMove SoakPlayer::Next(const World& world, SoakBoard board) {
  using Kind = SessionCommand::Kind;
  static const char* const kDirections[] = {"up", "down", "left", "right"};
  static const char* const kKeys[] = {"back",  "back", "space", "up",  "down",      "left",
                                      "right", "undo", "tab",   "tab", "shift-tab", "enter"};
  constexpr int kKeyCount = static_cast<int>(std::size(kKeys));
  // Percent chances of a tap, a swipe, a drag, a key and a run of brisk keys; the rest are
  // pauses.
  struct Mix {
    int tap, swipe, drag, key, brisk;
  };
  // What is left of 100 goes to pauses: 8 on a slide board, 6 on a cat grid, 12 elsewhere.
  const Mix mix = board == SoakBoard::Slide ? Mix{8, 62, 6, 6, 10}
                  : board == SoakBoard::Cat ? Mix{8, 10, 70, 6, 0}
                                            : Mix{60, 10, 10, 8, 0};
  SoakMove m;
  SessionCommand& c = m.command;
  int roll = random_.Between(0, 99);
  if (roll < mix.tap) {
    auto targets = TapTargets(world);
    if (!targets.empty()) {
      const TapTarget& t = targets[random_.Between(0, static_cast<int>(targets.size()) - 1)];
      c.kind = Kind::Drag;
      c.x1 = c.x2 = t.pointer.x;
      c.y1 = c.y2 = t.pointer.y;
      c.number = 1;
      m.tapped = t.object->name;
      return m;
    }
    // Subtracting the tap share below then leaves 0, which lands in the swipe band.
    roll = mix.tap;  // nothing to tap: swipe instead
  }
  roll -= mix.tap;
  if (roll < mix.swipe) {
    c.kind = Kind::Swipe;
    // Each failed test takes its share off the roll. On a slide board 75 becomes 67 after taps,
    // misses the 62 of swipes, becomes 5 and falls within the 6 of drags.
    c.name = kDirections[random_.Between(0, 3)];
  } else if ((roll -= mix.swipe) < mix.drag) {
    c.kind = Kind::Drag;
    if (board == SoakBoard::Cat) {
      // One cell's step (the grid's cells are 130 pixels apart) from somewhere over the grid.
      constexpr int kStep = 130;
      c.x1 = static_cast<float>(random_.Between(100, kScreenWidth - 100));
      c.y1 = static_cast<float>(random_.Between(300, kScreenHeight - 300));
      int d = random_.Between(0, 3);
      // Only one axis moves: with d at 2, a start of 400, 600 ends at 400, 730.
      c.x2 = c.x1 + (d == 0 ? kStep : d == 1 ? -kStep : 0);
      c.y2 = c.y1 + (d == 2 ? kStep : d == 3 ? -kStep : 0);
      c.number = random_.Between(2, 8);
    } else {
      c.x1 = static_cast<float>(random_.Between(0, kScreenWidth));
      c.y1 = static_cast<float>(random_.Between(0, kScreenHeight));
      c.x2 = static_cast<float>(random_.Between(0, kScreenWidth));
      c.y2 = static_cast<float>(random_.Between(0, kScreenHeight));
      c.number = random_.Between(1, 40);
    }
  } else if ((roll -= mix.drag) < mix.key) {
    c.kind = Kind::Key;
    // Back and tab are listed twice, so each comes up twice as often as any other key.
    c.name = kKeys[random_.Between(0, kKeyCount - 1)];
  } else if ((roll -= mix.key) < mix.brisk) {
    c.kind = Kind::Key;
    c.name = kDirections[random_.Between(0, 3)];
    // The count is drawn once, so a brisk run holds two to six keys with the first.
    for (int k = random_.Between(1, 5); k > 0; --k) {
      SessionCommand key{};
      key.kind = Kind::Key;
      key.name = kDirections[random_.Between(0, 3)];
      m.brisk.push_back(key);
    }
  } else {
    // Mostly short breaths; now and then long enough for cooldowns, adverts and idle animations.
    c.kind = Kind::Frames;
    c.number = random_.Between(0, 19) == 0 ? random_.Between(300, 1200) : random_.Between(1, 90);
  }
  return m;
}

}  // namespace sp
