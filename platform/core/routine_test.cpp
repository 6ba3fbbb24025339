// Timed calls and routines run on game time: a time scale of 0 holds them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"

namespace sp {
namespace {

// Logs what ran and in which frame. Steps logs r0 inside StartRoutine, since a routine runs at
// once up to its first co_await; r1 follows a frame wait and r2 another 0.5 s of game time.
struct Timer : Component {
  std::vector<std::string> log;
  void Awake() override {
    RegisterOperation("Ring",
                      [this] { log.push_back("Ring@" + std::to_string(world().time.frameCount)); });
  }
  Routine Steps() {
    log.push_back("r0");
    co_await NextFrame{};
    log.push_back("r1@" + std::to_string(world().time.frameCount));
    co_await WaitSeconds{0.5f};
    log.push_back("r2@" + std::to_string(world().time.frameCount));
  }
};

constexpr float kDt = 0.1f;

TEST(TimedCalls, RunAfterGameTimeDelayAndHoldAtTimeScaleZero) {
  Engine e;
  auto& t = e.world.CreateRoot("t").Add<Timer>();
  t.Invoke("Ring", 0.3f);
  e.Frame(kDt, {});
  e.Frame(kDt, {});
  e.world.time.timeScale = 0;
  for (int k = 0; k < 10; ++k) e.Frame(kDt, {});
  EXPECT_TRUE(t.log.empty());
  e.world.time.timeScale = 1;
  e.Frame(kDt, {});
  e.Frame(kDt, {});
  // Ring is due at 0.3f, about 0.300000012. Three moving frames of 0.1f add up to only about
  // 0.300000004, just short, so it rings in the fourth: 2 + 10 frozen + 2 = 14.
  EXPECT_EQ(t.log, (std::vector<std::string>{"Ring@14"}));
}

TEST(TimedCalls, CancelAndUnknownNames) {
  Engine e;
  auto& t = e.world.CreateRoot("t").Add<Timer>();
  t.Invoke("Ring", 0.1f);
  // No operation has this name. CancelInvoke matches owner and name, so this call stays queued and
  // must come due without logging anything.
  t.Invoke("Nothing", 0.1f);
  t.CancelInvoke("Ring");
  for (int k = 0; k < 5; ++k) e.Frame(kDt, {});
  EXPECT_TRUE(t.log.empty());
}

TEST(Routines, NextFrameAndGameSecondWaits) {
  Engine e;
  auto& t = e.world.CreateRoot("t").Add<Timer>();
  t.StartRoutine(t.Steps());
  EXPECT_EQ(t.log, (std::vector<std::string>{"r0"}));
  e.world.time.timeScale = 0;
  e.Frame(kDt, {});  // next frame resumes even when frozen
  for (int k = 0; k < 5; ++k) e.Frame(kDt, {});
  EXPECT_EQ(t.log.size(), 2u);
  e.world.time.timeScale = 1;
  for (int k = 0; k < 6; ++k) e.Frame(kDt, {});
  // Frames 1 to 6 are frozen, so the 0.5 s wait that began in frame 1 only counts down from frame
  // 7; five steps of 0.1 s end it in frame 11.
  EXPECT_EQ(t.log, (std::vector<std::string>{"r0", "r1@1", "r2@11"}));
}

// What a loop that sleeps between frames must wake for.
TEST(Routines, SecondsUntilDueNamesTheNextWait) {
  Engine e;
  auto& t = e.world.CreateRoot("t").Add<Timer>();
  EXPECT_TRUE(std::isinf(e.world.SecondsUntilDue()));
  EXPECT_FALSE(e.world.RoutinesWaitFrames());
  t.Invoke("Ring", 2.0f);
  t.StartRoutine(t.Steps());
  EXPECT_DOUBLE_EQ(e.world.SecondsUntilDue(), 2.0);
  EXPECT_TRUE(e.world.RoutinesWaitFrames());
  e.Frame(kDt, {});  // the routine now waits 0.5 s of game time
  EXPECT_FALSE(e.world.RoutinesWaitFrames());
  // Ring still has 1.9 s to go, so the routine's wait is the nearer one.
  EXPECT_NEAR(e.world.SecondsUntilDue(), 0.5, 1e-6);
  e.world.time.timeScale = 0.5f;  // game time runs at half speed: twice the real wait
  EXPECT_NEAR(e.world.SecondsUntilDue(), 1.0, 1e-6);
  e.world.time.timeScale = 0;  // frozen: nothing falls due
  EXPECT_TRUE(std::isinf(e.world.SecondsUntilDue()));
  e.world.time.timeScale = 1;
  // Game time reaches about 3.1 s, past the routine's wake at 0.6 and Ring at 2.0, which makes
  // four entries: r0, r1, r2 and Ring.
  for (int k = 0; k < 30; ++k) e.Frame(kDt, {});
  EXPECT_EQ(t.log.size(), 4u);  // both ran
  EXPECT_TRUE(std::isinf(e.world.SecondsUntilDue()));
}

TEST(Routines, StopWhenObjectHidden) {
  Engine e;
  Object& o = e.world.CreateRoot("t");
  auto& t = o.Add<Timer>();
  t.StartRoutine(t.Steps());
  // The routine would resume in frame 1; hiding its object has to end it before that, so r1 is not
  // logged.
  o.SetActive(false);
  for (int k = 0; k < 10; ++k) e.Frame(kDt, {});
  EXPECT_EQ(t.log, (std::vector<std::string>{"r0"}));
}

TEST(Time, FrameCounterAndUnscaledTime) {
  Engine e;
  e.world.time.timeScale = 0;
  e.Frame(0.25f, {});
  EXPECT_EQ(e.world.time.frameCount, 1);
  EXPECT_DOUBLE_EQ(e.world.time.time, 0);
  EXPECT_DOUBLE_EQ(e.world.time.unscaledTime, 0.25);
  EXPECT_FLOAT_EQ(e.world.time.deltaTime, 0);
}

struct Holder : Component {};

TEST(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  Engine e;
  e.scenes.Register("A", [](Engine&) {
    std::vector<std::unique_ptr<Object>> v;
    v.push_back(std::make_unique<Object>("a-root"));
    return v;
  });
  e.scenes.Register("B", [](Engine&) {
    std::vector<std::unique_ptr<Object>> v;
    v.push_back(std::make_unique<Object>("b-root"));
    return v;
  });
  // Load only queues the request: Step builds the roots at the end of the first frame and
  // activates them in the second.
  e.scenes.Load("A");
  e.Frame(kDt, {});
  e.Frame(kDt, {});
  ASSERT_NE(e.world.Find("a-root"), nullptr);
  Object& kept = e.world.CreateRoot("kept");
  e.scenes.DontDestroyOnLoad(kept);
  auto load = e.scenes.LoadAsync("B");
  load->allowSceneActivation = false;
  // The first of these frames builds B and sets 0.9; the others find activation refused and leave
  // the load pending.
  for (int k = 0; k < 5; ++k) e.Frame(kDt, {});
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  load->allowSceneActivation = true;
  // B is already built, so one frame is enough: Activate destroys A's roots, then adds B's.
  e.Frame(kDt, {});
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(e.scenes.Active(), "B");
  EXPECT_EQ(e.world.Find("a-root"), nullptr);
  EXPECT_NE(e.world.Find("b-root"), nullptr);
  EXPECT_NE(e.world.Find("kept"), nullptr);
}

}  // namespace
}  // namespace sp
