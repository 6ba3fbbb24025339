/*
 * Feeds hand-built SDL events to SdlInput and checks the snapshots, without a window or real
 * devices. Pointer tests give RunFrames one event list per frame and compare the recorded states
 * with ExpectFrames. Key, pad and stick tests look at the keys that a frame collected. Expected
 * positions assume the 720 by 1280 reference screen with y counted from the bottom.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

// Motion and button data are separate members of SDL's event union, so the type decides which one
// is filled in.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

// Modifiers stay zero here; tests that need Shift or Ctrl set them on the returned event.
SDL_Event KeyDown(SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event PadButton(Uint8 button) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = button;
  return e;
}

SDL_Event PadAxis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// The keys one frame of events gives.
std::vector<Key> KeysOf(SdlInput& input, std::initializer_list<SDL_Event> events) {
  // The snapshot is fresh on each call but the input is the caller's, so stick state carries over
  // from one call to the next.
  InputSnapshot snap;
  input.BeginFrame(snap);
  for (const SDL_Event& e : events) input.Apply(e, snap);
  return snap.keysDown;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// The pointer part of a snapshot, in the order the expected tables below list it.
struct Frame {
  bool down, held, up;
  float x, y;
};

// Runs one frame per event list and records the pointer state after each.
std::vector<Frame> RunFrames(std::initializer_list<std::vector<SDL_Event>> frames) {
  SdlInput input;
  // One snapshot serves all the frames, so a flag that BeginFrame failed to reset would show up in
  // the next frame's record.
  InputSnapshot snap;
  std::vector<Frame> out;
  for (const auto& events : frames) {
    input.BeginFrame(snap);
    for (const SDL_Event& e : events) input.Apply(e, snap);
    out.push_back(
        {snap.pointerDown, snap.pointerHeld, snap.pointerUp, snap.pointer.x, snap.pointer.y});
  }
  return out;
}

void ExpectFrames(const std::vector<Frame>& got, const std::vector<Frame>& want) {
  // An assertion rather than an expectation: with differing sizes, the loop below could index past
  // the end of `want`.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].down, want[i].down) << "frame " << i;
    EXPECT_EQ(got[i].held, want[i].held) << "frame " << i;
    EXPECT_EQ(got[i].up, want[i].up) << "frame " << i;
    EXPECT_FLOAT_EQ(got[i].x, want[i].x) << "frame " << i;
    EXPECT_FLOAT_EQ(got[i].y, want[i].y) << "frame " << i;
  }
}

// 1280 - 200 gives 1080, 1280 - 1200 gives 80 and 1280 - 1280 gives 0. The empty last frame checks
// that the up flag lasts one frame while the position stays.
TEST(SdlInput, MouseDragFlipsYToBottomLeftOrigin) {
  ExpectFrames(RunFrames({{Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)},
                          {Mouse(SDL_MOUSEMOTION, 150, 1200)},
                          {Mouse(SDL_MOUSEBUTTONUP, 160, 1280)},
                          {}}),
               {{true, true, false, 100, 1080},
                {false, true, false, 150, 80},
                {false, false, true, 160, 0},
                {false, false, false, 160, 0}});
}

// The right button and the touch-made mouse press leave even the position at 0, 0. The real motion
// then moves it to y 1280 - 30 = 1250 with nothing held.
TEST(SdlInput, OnlyTheLeftButtonAndRealMouseCount) {
  ExpectFrames(
      RunFrames({{Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)},
                 {Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
                 {Mouse(SDL_MOUSEMOTION, 20, 30)}}),
      {{false, false, false, 0, 0}, {false, false, false, 0, 0}, {false, false, false, 20, 1250}});
}

// The first frame already shows the release position, x 362, but still counts as held; the up flag
// comes in the second frame, and the third is idle.
TEST(SdlInput, PressAndReleaseInOneFrameAreSeenOverTwo) {
  ExpectFrames(
      RunFrames(
          {{Mouse(SDL_MOUSEBUTTONDOWN, 360, 640), Mouse(SDL_MOUSEBUTTONUP, 362, 640)}, {}, {}}),
      {{true, true, false, 362, 640},
       {false, false, true, 362, 640},
       {false, false, false, 362, 640}});
}

// Finger 7 starts at 0.5 * 720 = 360 and 1280 - 0.25 * 1280 = 960. Finger 8 and the mouse then
// change nothing, not even when finger 8 lifts. Finger 7 still moves to the top right corner,
// (720, 1280), and lifts at the bottom right, (720, 0).
TEST(SdlInput, FirstFingerIsThePointerOthersAreIgnored) {
  ExpectFrames(RunFrames({{Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)},
                          {Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                           Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Mouse(SDL_MOUSEMOTION, 1, 1)},
                          {Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)},
                          {Finger(SDL_FINGERMOTION, 7, 1.0f, 0.0f)},
                          {Finger(SDL_FINGERUP, 7, 1.0f, 1.0f)}}),
               {{true, true, false, 360, 960},
                {false, true, false, 360, 960},
                {false, true, false, 360, 960},
                {false, true, false, 720, 1280},
                {false, false, true, 720, 0}});
}

// The release is reported at the press position, y 1280 - 100 = 1180, and the real button-up in
// the next frame must not report a second one.
TEST(SdlInput, LosingFocusReleasesTheHeldPointer) {
  ExpectFrames(RunFrames({{Mouse(SDL_MOUSEBUTTONDOWN, 100, 100)},
                          {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
                          {Mouse(SDL_MOUSEBUTTONUP, 100, 100)}}),
               {{true, true, false, 100, 1180},
                {false, false, true, 100, 1180},
                {false, false, false, 100, 1180}});
}

TEST(SdlInput, KeysMapToGameKeysOncePerPress) {
  struct Case {
    SDL_Scancode code;
    std::vector<Key> want;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, {Key::Back}},  {SDL_SCANCODE_BACKSPACE, {Key::Back}},
      {SDL_SCANCODE_AC_BACK, {Key::Back}}, {SDL_SCANCODE_UP, {Key::Up}},
      {SDL_SCANCODE_W, {Key::Up}},         {SDL_SCANCODE_DOWN, {Key::Down}},
      {SDL_SCANCODE_S, {Key::Down}},       {SDL_SCANCODE_LEFT, {Key::Left}},
      {SDL_SCANCODE_A, {Key::Left}},       {SDL_SCANCODE_RIGHT, {Key::Right}},
      {SDL_SCANCODE_D, {Key::Right}},      {SDL_SCANCODE_SPACE, {Key::Space}},
      {SDL_SCANCODE_RETURN, {Key::Press}}, {SDL_SCANCODE_KP_ENTER, {Key::Press}},
      {SDL_SCANCODE_TAB, {Key::Next}},     {SDL_SCANCODE_F1, {}},
      {SDL_SCANCODE_Z, {Key::Undo}},
  };
  for (const Case& c : cases) {
    // A new input per case, so no state can leak from one key to the next.
    SdlInput input;
    InputSnapshot snap;
    input.BeginFrame(snap);
    input.Apply(KeyDown(c.code), snap);
    // The repeat goes into the same frame, so a repeat that counted would make the list one key
    // too long.
    input.Apply(KeyDown(c.code, /*repeat=*/true), snap);
    EXPECT_EQ(snap.keysDown, c.want) << SDL_GetScancodeName(c.code);
    // Keys last a single frame: the next BeginFrame empties the list although no key-up was sent.
    input.BeginFrame(snap);
    EXPECT_TRUE(snap.keysDown.empty());
  }
  // Ctrl+Z is undo as Z alone is.
  SdlInput input;
  InputSnapshot snap;
  input.BeginFrame(snap);
  SDL_Event ctrlZ = KeyDown(SDL_SCANCODE_Z);
  // The modifier matters only for Tab, so Z gives the same key with it.
  ctrlZ.key.keysym.mod = KMOD_LCTRL;
  input.Apply(ctrlZ, snap);
  EXPECT_EQ(snap.keysDown, std::vector<Key>{Key::Undo});
}

// The same scancode without Shift gives Key::Next, as the key table above checks.
TEST(SdlInput, ShiftTabMovesTheFocusBack) {
  SdlInput input;
  SDL_Event tab = KeyDown(SDL_SCANCODE_TAB);
  tab.key.keysym.mod = KMOD_LSHIFT;
  EXPECT_EQ(KeysOf(input, {tab}), std::vector<Key>{Key::Previous});
}

// The Y button stands for the unmapped ones, which must give no key at all.
TEST(SdlInput, GamepadButtonsAreKeys) {
  struct Case {
    Uint8 button;
    std::vector<Key> want;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {Key::Up}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Key::Down}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Key::Left}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Key::Right}},
      {SDL_CONTROLLER_BUTTON_A, {Key::Press}},
      {SDL_CONTROLLER_BUTTON_B, {Key::Back}},
      {SDL_CONTROLLER_BUTTON_START, {Key::Back}},
      {SDL_CONTROLLER_BUTTON_X, {Key::Undo}},
      {SDL_CONTROLLER_BUTTON_Y, {}},
  };
  for (const Case& c : cases) {
    SdlInput input;
    EXPECT_EQ(KeysOf(input, {PadButton(c.button)}), c.want) << int(c.button);
  }
}

// The left stick gives one arrow per push: past the outer threshold, and again only after it
// came back near the centre. Other axes give nothing.
TEST(SdlInput, LeftStickPushesAreArrowKeys) {
  // Shared by all the steps below, whose order matters: each starts from the stick state that the
  // one before left.
  SdlInput input;
  const Uint8 x = SDL_CONTROLLER_AXIS_LEFTX, y = SDL_CONTROLLER_AXIS_LEFTY;
  // 12000 lies between the thresholds of 8000 and 20000, so a stick at rest does not yet count as
  // pushed.
  EXPECT_EQ(KeysOf(input, {PadAxis(x, 12000)}), std::vector<Key>{});
  EXPECT_EQ(KeysOf(input, {PadAxis(x, 25000)}), std::vector<Key>{Key::Right});
  // Still pushed out from the step before, and 12000 is not low enough to end the push.
  EXPECT_EQ(KeysOf(input, {PadAxis(x, 32767), PadAxis(x, 12000)}), std::vector<Key>{});
  // 2000 ends the push, so the swing to the other side counts within the same frame.
  EXPECT_EQ(KeysOf(input, {PadAxis(x, 2000), PadAxis(x, -30000)}), std::vector<Key>{Key::Left});
  // The x axis is still out here; y has its own state, so it answers at once. Negative y is up.
  EXPECT_EQ(KeysOf(input, {PadAxis(y, -30000)}), std::vector<Key>{Key::Up});
  EXPECT_EQ(KeysOf(input, {PadAxis(y, 0), PadAxis(y, 30000)}), std::vector<Key>{Key::Down});
  EXPECT_EQ(KeysOf(input, {PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 30000)}), std::vector<Key>{});
}

}  // namespace
}  // namespace sp
