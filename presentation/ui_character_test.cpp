/*
 * Checks the opening pose, the idle timer and the idle table of UI_Character in a small engine.
 * Menu builds the characters and reports which triggers were set; Voice adds an audio controller
 * whose plays are counted. Random choices are predicted with a second generator of the same seed,
 * so the tests depend on the order in which the component makes its draws. Most start by calling
 * TakeFired to discard the opening pose.
 */
#include "presentation/ui_character.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "audio/manager_music.h"
#include "audio/sound_log.h"
#include "platform/audio/null_mixer.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"

namespace sp {
namespace {

constexpr const char* kNames[3] = {"Hamster", "Cun", "Tho"};

// The three characters under one node carrying UI_Character, with a level-select panel.
struct Menu {
  Engine engine;
  Object* panel = nullptr;
  Object* root = nullptr;
  UI_Character* ui = nullptr;
  Animator* anims[3] = {};

  explicit Menu(uint64_t seed) {
    // Seeded before the node joins the world, because joining enables UI_Character, which at once
    // draws its pose and its wait.
    engine.random.Seed(seed);
    panel = &engine.world.CreateRoot("panel_Level");
    panel->SetActive(false);
    auto node = std::make_unique<Object>("MenuCharacters");
    for (int k = 0; k < 3; ++k) anims[k] = &node->AddChild(kNames[k]).Add<Animator>();
    ui = &node->Add<UI_Character>();
    ui->anim_Hamter = anims[0];
    ui->anim_Cun = anims[1];
    ui->anim_Tho = anims[2];
    ui->panel_Level = panel;
    // Joined last: OnEnable fires through the animator pointers, so they must be set by now.
    root = &engine.world.AddRoot(std::move(node));
  }

  // The triggers set since the last call, as "Cun:chopMat Tho:dong2"; clears them.
  std::string TakeFired() {
    std::string out;
    for (int k = 0; k < 3; ++k) {
      for (const char* t : {"chopMat", "dong2"}) {
        if (!anims[k]->TriggerSet(t)) continue;
        out += (out.empty() ? "" : " ") + std::string(kNames[k]) + ":" + t;
        anims[k]->ResetTrigger(t);
      }
    }
    return out;
  }
  void Frames(int n, float dt) {
    for (int k = 0; k < n; ++k) engine.Frame(dt, {});
  }
};

// The audio controller with effects on, music off and one pet voice, recording what it plays.
struct Voice {
  MemoryStore store;
  NullMixer mixer;
  SoundLog sounds;
  ManagerMusic* music = nullptr;
  explicit Voice(Engine& engine) {
    store.Write("Music", 0);
    store.Write("Sound", 1);
    engine.store = &store;
    music = &engine.world.CreateRoot("ManagerMusic").Add<ManagerMusic>();
    music->isSound = true;
    music->petMove = {&mixer.CreatePlayer(AudioClip{"pet_1", 44100, {}}, false, 1)};
    music->soundLog = &sounds;
  }
  // Counts the plays since the last call; IdleTable relies on Take emptying the log between cases.
  int TakePlays() { return static_cast<int>(sounds.Take().size()); }
};

// Repeats the pair table of PlayOpeningPose as indices into kNames. Pair 2 with first 1 picks
// members 2 and 0: Tho gets chopMat and Hamster dong2, returned as "Hamster:dong2 Tho:chopMat".
std::string Pose(int pair, int first) {
  const int members[3][2] = {{0, 1}, {1, 2}, {0, 2}};
  int chop = members[pair][first], wiggle = members[pair][1 - first];
  std::string a = std::string(kNames[chop]) + ":chopMat";
  std::string b = std::string(kNames[wiggle]) + ":dong2";
  return chop < wiggle ? a + " " + b : b + " " + a;  // in character order, as TakeFired lists
}

TEST(UiCharacter, OpeningPoseTriggersTwoOfTheThreeAndDrawsTheDelay) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Menu menu(seed);
    // The same seed yields the same numbers, so the draws below must follow the component's order:
    // pair, then order, then wait.
    Random twin(seed);
    int pair = twin.Range(0, 3);
    int first = twin.Range(0, 2);
    int delay = twin.Range(2, 5);
    std::string fired = menu.TakeFired();
    EXPECT_EQ(fired, Pose(pair, first)) << "seed " << seed;
    EXPECT_EQ(menu.ui->time_Delay, static_cast<float>(delay)) << "seed " << seed;
    EXPECT_EQ(menu.ui->time_Count, 0);
    EXPECT_TRUE(menu.ui->is_Time);
    seen.insert(fired);
  }
  EXPECT_EQ(seen.size(), 6u);  // three pairs, each in both orders
}

TEST(UiCharacter, HidingStopsTheTimerAndShowingPosesAgain) {
  Menu menu(3);
  menu.TakeFired();
  menu.root->SetActive(false);
  EXPECT_FALSE(menu.ui->is_Time);
  menu.root->SetActive(true);
  EXPECT_TRUE(menu.ui->is_Time);
  EXPECT_NE(menu.TakeFired(), "");  // a pair reacts again
}

TEST(UiCharacter, AWaitOfExactlyTheDelayDoesNotFireTheNextFrameDoes) {
  Menu menu(5);
  menu.TakeFired();
  // Replaces the drawn wait, so the frame counts below do not depend on the seed.
  menu.ui->time_Delay = 2;
  menu.Frames(4, 0.5f);  // 2.0 s exactly
  // Halves add up exactly in a float, and the timer fires when the count is greater than the wait,
  // not when it is equal.
  EXPECT_EQ(menu.ui->time_Count, 2.0f);
  EXPECT_EQ(menu.TakeFired(), "");
  menu.Frames(1, 0.5f);
  EXPECT_EQ(menu.ui->time_Count, 0);
  EXPECT_NE(menu.TakeFired(), "");
}

TEST(UiCharacter, TimerHoldsWhileTheLevelSelectIsShownAndResumesWhereItStopped) {
  Menu menu(9);
  menu.TakeFired();
  menu.ui->time_Delay = 2;
  menu.Frames(2, 0.5f);
  EXPECT_EQ(menu.ui->time_Count, 1.0f);
  menu.panel->SetActive(true);
  // Ten seconds, longer than the wait, pass without being counted.
  menu.Frames(20, 0.5f);
  EXPECT_EQ(menu.ui->time_Count, 1.0f);
  EXPECT_EQ(menu.TakeFired(), "");
  menu.panel->SetActive(false);
  menu.Frames(2, 0.5f);
  EXPECT_EQ(menu.ui->time_Count, 2.0f);
  EXPECT_EQ(menu.TakeFired(), "");
  menu.Frames(1, 0.5f);
  EXPECT_EQ(menu.ui->time_Count, 0);
  EXPECT_NE(menu.TakeFired(), "");
}

TEST(UiCharacter, IdleTable) {
  struct Case {
    int r;
    int voices;
    std::string fired;
  };
  const Case cases[] = {{0, 1, "Hamster:dong2"},
                        {1, 0, "Cun:chopMat"},
                        {2, 1, "Hamster:dong2"},
                        {3, 0, "Cun:chopMat"},
                        {4, 1, "Tho:dong2"},
                        {5, 0, "Tho:chopMat"},
                        {6, 0, ""},
                        {-1, 0, ""}};
  Menu menu(1);
  Voice voice(menu.engine);
  // Discards the opening pose, so the first case sees just what PlayIdle sets.
  menu.TakeFired();
  for (const Case& c : cases) {
    menu.ui->PlayIdle(c.r);
    EXPECT_EQ(menu.TakeFired(), c.fired) << "r = " << c.r;
    EXPECT_EQ(voice.TakePlays(), c.voices) << "r = " << c.r;
  }
}

TEST(UiCharacter, AFiredIdleDrawsTheNextDelayThenTheAnimation) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Menu menu(seed);
    Voice voice(menu.engine);
    menu.TakeFired();
    Random twin(seed);
    twin.Range(0, 3), twin.Range(0, 2);  // the opening pose
    float wait = static_cast<float>(twin.Range(2, 5));
    // Update draws the next wait before the idle animation; swapping these two lines would predict
    // the wrong values for both.
    float delay = static_cast<float>(twin.Range(2, 5));
    int r = twin.Range(0, 6);
    const char* expected[6] = {"Hamster:dong2", "Cun:chopMat", "Hamster:dong2",
                               "Cun:chopMat",   "Tho:dong2",   "Tho:chopMat"};
    // Four quarter-second frames make a second: a wait of 3 takes 12 frames to reach exactly 3.0
    // without firing, and the thirteenth fires.
    menu.Frames(static_cast<int>(wait * 4), 0.25f);
    EXPECT_EQ(menu.TakeFired(), "") << "seed " << seed;
    menu.Frames(1, 0.25f);
    EXPECT_EQ(menu.TakeFired(), expected[r]) << "seed " << seed;
    EXPECT_EQ(menu.ui->time_Delay, delay) << "seed " << seed;
    EXPECT_EQ(voice.TakePlays(), r == 0 || r == 2 || r == 4 ? 1 : 0) << "seed " << seed;
  }
}

TEST(UiCharacter, MissingCharactersAndNoAudioControllerAreHarmless) {
  Engine engine;
  auto& ui = engine.world.CreateRoot("MenuCharacters").Add<UI_Character>();
  for (int r = 0; r < 6; ++r) ui.PlayIdle(r);
  // One frame of 5 seconds exceeds the longest wait of 4, so an idle animation is due whatever was
  // drawn.
  engine.Frame(5, {});
  EXPECT_EQ(ui.time_Count, 0);  // fired with nothing to animate
}

}  // namespace
}  // namespace sp
