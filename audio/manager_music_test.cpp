/*
 * Drives the audio controller through its operations and button clicks, then checks which players
 * run, what the store holds, which indicator child shows and what the sound log recorded. Most of
 * the controller tests build a Rig, which wires the scene over a null mixer and runs one frame so
 * that the stored switches have been applied. The log is emptied with Take before a step whose own
 * plays are to be compared. The CreateMusicPlayers tests work without a frame, and the last test
 * renders real clips through OpenAL and measures the pitch that comes out.
 */
#include "audio/manager_music.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "audio/clips/game_clips.h"
#include "audio/sound_log.h"
#include "platform/audio/null_mixer.h"
#include "platform/audio/openal_mixer.h"
#include "platform/core/engine.h"
#include "platform/store/memory_store.h"
#include "platform/ui/button.h"

namespace sp {
namespace {

using Lines = std::vector<std::string>;

// Clips with the game's names and no samples: the null mixer only keeps the names.
std::vector<AudioClip> NamedClips() {
  std::vector<AudioClip> out;
  // These must cover the names CreateMusicPlayers looks up, including one pet clip per
  // clips::kPetVoices, or building a Rig throws.
  for (const char* name : {"menu", "gameplay", "click", "block_move", "pet_1", "pet_2", "pet_3",
                           "pet_4", "star", "perfect", "win", "gift_open", "go"}) {
    out.push_back(AudioClip{name, 44100, {}});
  }
  return out;
}

// The controller in its scene node with both indicators and both switch buttons, over a memory
// store holding `music` and `sound` (absent when empty), after its first frame.
struct Rig {
  // The engine is declared after the store, mixer and log, so it is destroyed first, while the
  // things it and the controller point to still exist.
  MemoryStore store;
  NullMixer mixer;
  SoundLog sounds;
  Engine engine;
  // Owned by the engine's world, so it is valid only as long as the Rig.
  ManagerMusic* music = nullptr;

  explicit Rig(std::optional<int> musicKey = std::nullopt,
               std::optional<int> soundKey = std::nullopt, bool gamePlayShown = false) {
    // The switches are written before the first frame because Start reads them there; a key left
    // out exercises the default.
    if (musicKey) store.Write("Music", *musicKey);
    if (soundKey) store.Write("Sound", *soundKey);
    engine.store = &store;
    engine.mixer = &mixer;
    auto root = std::make_unique<Object>("ManagerMusic");
    ManagerMusic& m = root->Add<ManagerMusic>();
    // The order matters: these become children 0 and 1 of the root, and "off" and "on" become
    // children 0 and 1 of each indicator.
    for (const char* name : {"transSound", "transMusic"}) {
      Object& node = root->AddChild(name);
      node.AddChild("off");
      node.AddChild("on");
    }
    m.transSound = root->Child(0);
    m.transMusic = root->Child(1);
    m.btnSoundGamePlay = &root->AddChild("btnSoundGamePlay").Add<Button>();
    m.btnMusicGamePlay = &root->AddChild("btnMusicGamePlay").Add<Button>();
    // The players have to exist before the frame below, or Start would find no menu track to play.
    CreateMusicPlayers(m, mixer, NamedClips());
    m.soundLog = &sounds;
    m.gamePlayShown = [gamePlayShown] { return gamePlayShown; };
    // Moving the unique_ptr into the world hands over ownership without moving the object, so this
    // address stays good.
    music = &m;
    engine.world.AddRoot(std::move(root));
    engine.Frame(1 / 60.f, {});
  }

  // Which child of an indicator shows: 0 or 1, -1 when not exactly one of them.
  static int Shown(const Object* indicator) {
    // Equal flags mean both children show or neither does, and both cases give -1.
    bool off = indicator->Child(0)->ActiveSelf(), on = indicator->Child(1)->ActiveSelf();
    return off == on ? -1 : (on ? 1 : 0);
  }
  // Silences everything, so the next check sees only what the next call starts.
  void StopAll() {
    for (auto& p : mixer.Players()) p->Stop();
  }
  // Index in `players` of the single one playing, -1 when none or several.
  static int Playing(const std::vector<SoundPlayer*>& players) {
    int found = -1;
    for (size_t k = 0; k < players.size(); ++k) {
      if (!players[k]->IsPlaying()) continue;
      // A second playing voice makes the answer ambiguous, so it counts as a failure like silence
      // does.
      if (found >= 0) return -1;
      found = static_cast<int>(k);
    }
    return found;
  }
};

TEST(ManagerMusic, FirstFrameFollowsTheStoredSwitches) {
  struct Case {
    std::optional<int> music, sound;
    int storedMusic, storedSound;
    bool menuPlays, effects;
  };
  // Absent keys are written as 1, while a stored 2 is left as it is and behaves as off, for either
  // switch.
  for (Case c : {Case{{}, {}, 1, 1, true, true}, Case{0, 1, 0, 1, false, true},
                 Case{1, 2, 1, 2, true, false}, Case{2, 0, 2, 0, false, false}}) {
    std::string label = "Music " + std::to_string(c.music.value_or(-1)) + ", Sound " +
                        std::to_string(c.sound.value_or(-1));
    Rig rig(c.music, c.sound);
    ManagerMusic& m = *rig.music;
    EXPECT_EQ(ManagerMusic::Instance, &m) << label;
    EXPECT_EQ(rig.store.Read("Music"), c.storedMusic) << label;
    EXPECT_EQ(rig.store.Read("Sound"), c.storedSound) << label;
    EXPECT_EQ(m.backGround->IsPlaying(), c.menuPlays) << label;
    EXPECT_FALSE(m.backGroundGamePlay->IsPlaying()) << label;
    EXPECT_EQ(Rig::Shown(m.transMusic), c.menuPlays ? 1 : 0) << label;
    EXPECT_EQ(m.isSound, c.effects) << label;
    EXPECT_EQ(Rig::Shown(m.transSound), c.effects ? 1 : 0) << label;
    EXPECT_EQ(rig.sounds.Take(), c.menuPlays ? Lines{"sound BackGround 1.00"} : Lines{}) << label;
  }
  // Each Rig ended with its loop pass, and the controller's destructor cleared the pointer.
  EXPECT_EQ(ManagerMusic::Instance, nullptr);
}

TEST(ManagerMusic, EffectsButtonTogglesTheStoredSwitch) {
  Rig rig(1, 2);  // any value but 1 counts as off
  ManagerMusic& m = *rig.music;
  m.WinSound();
  EXPECT_FALSE(m.winSound->IsPlaying());

  m.btnSoundGamePlay->Click();
  EXPECT_EQ(rig.store.Read("Sound"), 1);
  EXPECT_TRUE(m.isSound);
  EXPECT_EQ(Rig::Shown(m.transSound), 1);
  m.WinSound();
  EXPECT_TRUE(m.winSound->IsPlaying());

  m.btnSoundGamePlay->Click();
  EXPECT_EQ(rig.store.Read("Sound"), 0);
  EXPECT_FALSE(m.isSound);
  EXPECT_EQ(Rig::Shown(m.transSound), 0);
  EXPECT_TRUE(m.winSound->IsPlaying());  // a sound already playing runs on
}

TEST(ManagerMusic, MusicButtonPicksTheTrackOfTheShownScreen) {
  // `music` is the stored switch before the click, and the After fields say which track should
  // play once it has been toggled.
  struct Case {
    int music;
    bool gamePlayShown;
    bool menuAfter, gamePlayAfter;
    Lines logged;
  };
  for (const Case& c : {Case{0, false, true, false, {"sound BackGround 1.00"}},
                        Case{0, true, false, true, {"sound BackGroundGamePlay 1.00"}},
                        Case{1, false, false, false, {}}, Case{1, true, false, false, {}}}) {
    std::string label = "Music " + std::to_string(c.music) + (c.gamePlayShown ? ", gameplay" : "");
    Rig rig(c.music, 1, c.gamePlayShown);
    ManagerMusic& m = *rig.music;
    m.BackGroundGamePlay(true);  // with music on, both tracks now play and both must stop
    // Drops the lines from the first frame and the call above, leaving only what the click starts.
    // With the switch at 0 that call was refused.
    rig.sounds.Take();
    m.btnMusicGamePlay->Click();
    int now = c.music == 1 ? 0 : 1;
    EXPECT_EQ(rig.store.Read("Music"), now) << label;
    EXPECT_EQ(Rig::Shown(m.transMusic), now) << label;
    EXPECT_EQ(m.backGround->IsPlaying(), c.menuAfter) << label;
    EXPECT_EQ(m.backGroundGamePlay->IsPlaying(), c.gamePlayAfter) << label;
    EXPECT_EQ(rig.sounds.Take(), c.logged) << label;
  }
}

TEST(ManagerMusic, TracksReadTheStoredSwitchOnEveryStart) {
  Rig rig(0);
  ManagerMusic& m = *rig.music;
  m.BackGroundGamePlay(true);
  EXPECT_FALSE(m.backGroundGamePlay->IsPlaying());
  // Writing to the store directly bypasses SetMusic, so the track can only start if PlayTrack
  // reads the switch itself.
  rig.store.Write("Music", 1);
  m.BackGroundGamePlay(true);
  EXPECT_TRUE(m.backGroundGamePlay->IsPlaying());
  m.BackGround(true);
  rig.store.Write("Music", 0);
  m.BackGround(false);  // stopping ignores the switch
  m.BackGroundGamePlay(false);
  EXPECT_FALSE(m.backGround->IsPlaying());
  EXPECT_FALSE(m.backGroundGamePlay->IsPlaying());
}

TEST(ManagerMusic, TogglingEffectsKeepsTheMusicTrack) {
  Rig rig;
  ManagerMusic& m = *rig.music;
  // Swaps to the gameplay track, as on entering play, so a wrong restart of the menu track would
  // show.
  m.BackGround(false);
  m.BackGroundGamePlay(true);
  rig.sounds.Take();
  for (int press = 0; press < 2; ++press) {
    m.btnSoundGamePlay->Click();
    EXPECT_FALSE(m.backGround->IsPlaying());
    EXPECT_TRUE(m.backGroundGamePlay->IsPlaying());
  }
  // Restarting the track already playing would leave IsPlaying true, but it would add a line here.
  EXPECT_TRUE(rig.sounds.Take().empty());
}

// Pairs an operation with the player it should start, through member pointers, so one loop covers
// the effects that have a single fixed player.
struct Effect {
  const char* name;
  void (ManagerMusic::*op)();
  SoundPlayer* ManagerMusic::*player;
};
const Effect kEffects[] = {
    {"ButtonSound", &ManagerMusic::ButtonSound, &ManagerMusic::buttonSound},
    {"BlockMove", &ManagerMusic::BlockMove, &ManagerMusic::blockMove},
    {"PerfectSound", &ManagerMusic::PerfectSound, &ManagerMusic::perfectSound},
    {"WinSound", &ManagerMusic::WinSound, &ManagerMusic::winSound},
    {"GiftOpenSound", &ManagerMusic::GiftOpenSound, &ManagerMusic::giftOpenSound},
    {"GoSound", &ManagerMusic::GoSound, &ManagerMusic::goSound},
};

TEST(ManagerMusic, EachEffectPlaysItsPlayer) {
  Rig rig;
  ManagerMusic& m = *rig.music;
  rig.sounds.Take();
  for (const Effect& e : kEffects) {
    // Without this, the player from an earlier pass could still be running and hide a wrong one.
    rig.StopAll();
    (m.*e.op)();
    EXPECT_TRUE((m.*e.player)->IsPlaying()) << e.name;
    EXPECT_EQ(rig.sounds.Take(), Lines{std::string("sound ") + e.name + " 1.00"});
  }
}

TEST(ManagerMusic, EffectsOffPlayNothingAndFreezeTheStarRamp) {
  Rig rig(1, 0);
  ManagerMusic& m = *rig.music;
  rig.sounds.Take();
  // Values other than zero reveal both an unwanted step and an unwanted reset.
  m.index_Star = 2;
  m.index_Sound_Star = 3;
  for (const Effect& e : kEffects) (m.*e.op)();
  m.PetMove();
  m.Star();
  for (auto& p : rig.mixer.Players()) {
    // Music is on, so the menu track from the first frame is the one player expected to run.
    EXPECT_EQ(p->IsPlaying(), p->ClipName() == "menu") << p->ClipName();
  }
  EXPECT_EQ(m.index_Star, 2);
  EXPECT_EQ(m.index_Sound_Star, 3);
  EXPECT_TRUE(rig.sounds.Take().empty());
}

TEST(ManagerMusic, StarsRotateThePlayersAndRaiseThePitchWithinASlide) {
  struct Pick {
    int player;
    float pitch;
  };
  Rig rig;
  ManagerMusic& m = *rig.music;
  ASSERT_EQ(m.star.size(), 4u);
  rig.sounds.Take();
  // Runs one slide: resets the pitch count, picks up a star per expected entry, then compares the
  // whole log. index_Star is left alone, so the player rotation carries over from slide to slide.
  auto slide = [&](std::vector<Pick> expected, Lines logged) {
    m.index_Sound_Star = 0;  // the pet does this when a slide starts
    for (Pick p : expected) {
      rig.StopAll();
      m.Star();
      EXPECT_EQ(Rig::Playing(m.star), p.player);
      EXPECT_FLOAT_EQ(m.star[static_cast<size_t>(p.player)]->Pitch(), p.pitch);
    }
    EXPECT_EQ(rig.sounds.Take(), logged);
  };
  slide({{1, 1.1f}, {2, 1.2f}, {3, 1.3f}, {0, 1.4f}},
        {"sound Star 1.10", "sound Star 1.20", "sound Star 1.30", "sound Star 1.40"});
  // The last slide ended on player 0, so this one goes on with player 1, while the pitch starts
  // again at 1.1.
  slide({{1, 1.1f}}, {"sound Star 1.10"});

  // index_Star is 1 here; it steps to 2, is past the end of the shortened list and falls back to
  // 0, and the next star wraps in the same way.
  m.star.resize(1);  // a single player serves every star
  slide({{0, 1.1f}, {0, 1.2f}}, {"sound Star 1.10", "sound Star 1.20"});
}

TEST(ManagerMusic, PetVoiceIsDrawnFromEveryVariant) {
  Rig rig;
  ManagerMusic& m = *rig.music;
  ASSERT_EQ(m.petMove.size(), 4u);
  std::vector<int> counts(m.petMove.size());
  for (int k = 0; k < 200; ++k) {
    rig.StopAll();
    m.PetMove();
    int played = Rig::Playing(m.petMove);
    // A -1 would become a huge index below, so the test stops here if no voice or several voices
    // played.
    ASSERT_GE(played, 0);
    ++counts[static_cast<size_t>(played)];
  }
  // An even draw gives about 50 per voice; the low bound leaves room for chance but catches a
  // voice that is never or rarely picked.
  for (int n : counts) EXPECT_GT(n, 20);
}

TEST(ManagerMusic, EmptyVoiceListsStaySilent) {
  Rig rig;
  ManagerMusic& m = *rig.music;
  m.petMove.clear();
  m.star.clear();
  rig.sounds.Take();
  m.PetMove();
  m.Star();
  // Star returned before advancing its counters.
  EXPECT_EQ(m.index_Star, 0);
  EXPECT_TRUE(rig.sounds.Take().empty());
}

TEST(CreateMusicPlayers, MakesEveryPlayerFromTheGameClips) {
  NullMixer mixer;
  Object holder;
  ManagerMusic& m = holder.Add<ManagerMusic>();
  CreateMusicPlayers(m, mixer, NamedClips());
  // The casts are valid because a NullMixer made these players.
  auto clip = [](SoundPlayer* p) { return static_cast<NullPlayer*>(p)->ClipName(); };
  auto loops = [](SoundPlayer* p) { return static_cast<NullPlayer*>(p)->Looping(); };
  EXPECT_EQ(clip(m.backGround), "menu");
  EXPECT_EQ(clip(m.backGroundGamePlay), "gameplay");
  EXPECT_TRUE(loops(m.backGround) && loops(m.backGroundGamePlay));
  EXPECT_EQ(clip(m.buttonSound), "click");
  EXPECT_EQ(clip(m.blockMove), "block_move");
  EXPECT_EQ(clip(m.goSound), "go");
  ASSERT_EQ(m.petMove.size(), 4u);
  EXPECT_EQ(clip(m.petMove[3]), "pet_4");
  ASSERT_EQ(m.star.size(), 4u);
  for (SoundPlayer* s : m.star) EXPECT_EQ(clip(s), "star");
  EXPECT_FALSE(loops(m.star[0]) || loops(m.winSound));
}

TEST(CreateMusicPlayers, NamesAMissingClipAndMakesNothing) {
  NullMixer mixer;
  Object holder;
  ManagerMusic& m = holder.Add<ManagerMusic>();
  auto clips = NamedClips();
  // The lookup reaches pet_3 after most other names, so players made during the check would
  // already be in the mixer by then.
  std::erase_if(clips, [](const AudioClip& c) { return c.name == "pet_3"; });
  try {
    CreateMusicPlayers(m, mixer, clips);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "audio clip \"pet_3\" is missing");
  }
  EXPECT_TRUE(mixer.Players().empty());
  EXPECT_EQ(m.backGround, nullptr);
}

constexpr int kRate = 44100;

// The left channel of the next `frames` frames of the mix.
std::vector<double> Listen(OpenAlMixer& mixer, int frames) {
  // Left and right samples alternate, so frame i has its left sample at 2 * i.
  std::vector<int16_t> stereo(2 * static_cast<size_t>(frames));
  mixer.Render(stereo.data(), frames);
  std::vector<double> left;
  for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * static_cast<size_t>(i)]);
  return left;
}

// Frequency of the strongest component between 200 Hz and 6 kHz: a Hann-windowed DFT, refined
// between bins with a parabola through the log magnitudes around the peak.
double PeakHz(const std::vector<double>& s) {
  // The input needs at least 221 samples at this rate, or `lo` becomes 0 and `lo - 1` below wraps
  // around.
  const size_t n = s.size();
  auto magnitude = [&](size_t k) {
    // z starts at 1 and turns by one fixed step per sample, which gives the bin's complex wave
    // without a sine and cosine call for each sample.
    std::complex<double> sum, z = 1;
    const std::complex<double> step =
        std::polar(1.0, -2 * std::numbers::pi * double(k) / double(n));
    for (size_t i = 0; i < n; ++i, z *= step) {
      // The window fades both ends to zero, so cutting the sound mid-cycle spreads less energy
      // into neighbouring bins.
      double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1));
      sum += s[i] * hann * z;
    }
    return std::abs(sum);
  };
  // Bin k stands for k * kRate / n Hz. With 8192 samples a bin is about 5.4 Hz wide and the search
  // runs from bin 37 to bin 1114.
  size_t lo = 200 * n / kRate, hi = 6000 * n / kRate, best = lo;
  std::vector<double> mag(hi + 2);
  // One extra bin is computed on each side, because the parabola needs both neighbours even when
  // the peak lies at the edge of the range.
  for (size_t k = lo - 1; k <= hi + 1; ++k) mag[k] = magnitude(k);
  for (size_t k = lo; k <= hi; ++k)
    if (mag[k] > mag[best]) best = k;
  double a = std::log(mag[best - 1]), b = std::log(mag[best]), c = std::log(mag[best + 1]);
  // The top of the parabola lies toward the louder neighbour: a = 1, b = 2, c = 1.5 gives about
  // +0.17 of a bin, and equal neighbours give 0.
  double offset = 0.5 * (a - c) / (a - 2 * b + c);
  return (double(best) + offset) * kRate / double(n);
}

TEST(ManagerMusic, AStarIsHeardAtItsPitch) {
  constexpr int kFrames = 8192;  // about 0.19 s, the body of the chime
  // Separate mixers keep the reference chime out of the controller's recording.
  auto reference = OpenAlMixer::OpenLoopback(kRate);
  auto mixer = OpenAlMixer::OpenLoopback(kRate);
  ASSERT_TRUE(reference && mixer) << "OpenAL Soft has no loopback device";
  const AudioClip chime = clips::Star();
  reference->CreatePlayer(chime, false, 1.0f).Play();
  double base = PeakHz(Listen(*reference, kFrames));
  EXPECT_NEAR(base, 1318.5, 1318.5 * 0.02);  // the chime's E6

  Engine engine;
  auto root = std::make_unique<Object>("ManagerMusic");
  ManagerMusic& m = root->Add<ManagerMusic>();
  engine.world.AddRoot(std::move(root));
  CreateMusicPlayers(m, *mixer, clips::MakeGameClips());
  // No frame is run, so Start does not set isSound and the menu music stays out of the recording.
  m.isSound = true;
  m.Star();
  // The index advances before use, so the first star sounds on player 1.
  ASSERT_FLOAT_EQ(m.star[1]->Pitch(), 1.1f);
  // Dividing by the measured base compares the two recordings directly, so the chime's own
  // deviation from E6 cancels out; the raised star should lie near 1450 Hz.
  EXPECT_NEAR(PeakHz(Listen(*mixer, kFrames)) / base, 1.1, 1.1 * 0.02);
}

}  // namespace
}  // namespace sp
