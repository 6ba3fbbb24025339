/*
 * Composes the game's sounds as sample data. A clip function makes a Track of a fixed length,
 * mixes voices, notes, noise or whole patterns into it at times given in seconds, and hands it to
 * ToClip, which names it and turns it into 16-bit samples. ToClip scales the loudest sample to the
 * peak it is given, so gains matter only relative to each other within a clip. Music tracks loop,
 * so a tail past the end wraps to the start; effect tracks drop it. The instruments are shared
 * constants, and MakeGameClips gathers the whole set.
 */
#include "audio/clips/game_clips.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "audio/clips/synth.h"

namespace sp::clips {
namespace {

using synth::Envelope;
using synth::Instrument;
using synth::NoteHz;
using synth::Track;

// Partials {ratio, amplitude, fade seconds}; envelopes {attack, decay, sustain, release}.
const Instrument kMarimba{{{1, 1, 0.35}, {3.9, 0.15, 0.04}, {2, 0.08, 0.12}}, {0.002, 0, 1, 0.08}};
const Instrument kBass{{{1, 1, 0.6}, {2, 0.3, 0.25}, {3, 0.1, 0.12}}, {0.008, 0, 1, 0.06}};
// Two slightly detuned fundamentals give the pad a slow chorus.
const Instrument kPad{{{1, 0.5}, {1.003, 0.4}, {2, 0.15}}, {0.35, 0, 1, 0.6}};
const Instrument kPiano{{{1, 1, 1.2}, {2, 0.35, 0.5}, {3, 0.12, 0.25}, {1.002, 0.3, 1.2}},
                        {0.004, 0, 1, 0.25}};
const Instrument kMusicBox{{{1, 1, 0.9}, {2, 0.25, 0.35}, {4, 0.06, 0.12}}, {0.003, 0, 1, 0.3}};
// The upper bell partials are not whole multiples: that is what makes a bell ring, not hum.
const Instrument kBell{
    {{1, 1, 0.6}, {2, 0.5, 0.35}, {3, 0.25, 0.18}, {4.2, 0.15, 0.1}, {5.4, 0.06, 0.06}},
    {0.002, 0, 1, 0.15}};
// No partial has a fade of its own; the envelope alone shapes the note, sinking towards 0.8 of
// full level while it is held. The last two numbers are the vibrato's rate in Hz and its depth as
// a share of the pitch.
const Instrument kBrass{{{1, 1}, {2, 0.55}, {3, 0.35}, {4, 0.2}, {5, 0.12}, {6, 0.07}},
                        {0.03, 0.25, 0.8, 0.12},
                        5.0,
                        0.004};
const Instrument kSqueak{{{1, 1}, {2, 0.2}, {3, 0.06}}, {0.012, 0, 1, 0.05}, 22, 0.025};
const Instrument kThump{{{1, 1, 0.12}}, {0.002, 0, 1, 0.05}};
const Instrument kTick{{{1, 1, 0.015}, {2.3, 0.3, 0.006}}, {0.001, 0, 1, 0.02}};

// With sustain 0 the noise dies away by itself, so a hit stays short however long it is held.
const Envelope kShaker{0.003, 0.025, 0, 0.02};

// The length must cover the last voice's start, held time and release, or its end is lost. Click
// shows the sum: 0.03 held and 0.02 release fit in 0.06.
Track Effect(double seconds) {
  return Track(static_cast<int>(std::lround(seconds * synth::kSampleRate)), false);
}

// The pitch drops from 150 to 50 Hz in the first 0.06 s and then stays. The glide is geometric, so
// halfway it is at about 87 Hz, not 100.
void Thump(Track& t, double at, double gain) {
  synth::AddVoice(t, kThump, at, 0.08, {{0, 150}, {0.06, 50}}, gain);
}

// A quick rising run of bell notes, `spacing` seconds apart.
void Sparkle(Track& t, double at, std::initializer_list<const char*> notes, double spacing,
             double gain) {
  // Each note lasts 0.3 s plus the bell's 0.15 s release, so close notes ring over one another.
  // The track needs 0.45 s after the last start.
  for (const char* note : notes) {
    synth::AddNote(t, kBell, at, 0.3, NoteHz(note), gain);
    at += spacing;
  }
}

}  // namespace

AudioClip MenuMusic() {
  // 120 BPM, eighth-note steps, eight bars: C G Am F | C G F G, the last bar leading home.
  constexpr double kStep = 0.25;
  // A step is exactly 11025 samples at 44100 Hz, so the cast loses nothing and 64 steps make
  // 705600 samples, 16 s.
  Track t(64 * static_cast<int>(kStep * synth::kSampleRate), true);
  // Each token is one step: a note or a chord joined by "+" starts, "-" holds it, "." rests, and
  // "|" only marks the bar and takes no time. Each bar must fill eight steps to keep the parts
  // together.
  synth::AddPattern(t, kMarimba,
                    "C5 E5 G5 E5 C6 - G5 . | B4 D5 G5 D5 B5 - G5 . | C5 E5 A5 E5 C6 - A5 . | "
                    "A5 G5 F5 E5 F5 - C5 . | E5 . G5 . C6 . E6 - | D6 - B5 - G5 - D6 . | "
                    "C6 - A5 F5 A5 C6 F6 . | D6 - B5 - G5 - D5 -",
                    0, kStep, 0.35);
  synth::AddPattern(t, kBass,
                    "C3 - G3 - C4 - G3 - | G2 - D3 - G3 - D3 - | A2 - E3 - A3 - E3 - | "
                    "F2 - C3 - F3 - C3 - | C3 - G3 - C4 - G3 - | G2 - D3 - G3 - D3 - | "
                    "F2 - C3 - F3 - C3 - | G2 - D3 - G3 - D3 -",
                    0, kStep, 0.35);
  synth::AddPattern(t, kPad,
                    "C4+E4+G4 - - - - - - - | B3+D4+G4 - - - - - - - | A3+C4+E4 - - - - - - - | "
                    "A3+C4+F4 - - - - - - - | C4+E4+G4 - - - - - - - | B3+D4+G4 - - - - - - - | "
                    "A3+C4+F4 - - - - - - - | B3+D4+G4 - - - - - - -",
                    0, kStep, 0.1);
  // Thumps fall on every fourth step, one a second, and the shaker on the odd steps between the
  // beats. The step number as seed gives each hit different noise, yet the same at each start.
  for (int step = 0; step < 64; ++step) {
    if (step % 4 == 0) Thump(t, step * kStep, 0.25);
    if (step % 2 == 1) {
      synth::AddNoise(t, kShaker, step * kStep, 0.04, 6000, 5000, 1.2, 0.12,
                      static_cast<uint32_t>(step));
    }
  }
  return synth::ToClip("menu", t, 0.32);
}

AudioClip GameplayMusic() {
  // 80 BPM, eighth-note steps, four bars: Fmaj7 G6 Em7 Am7, no drums.
  constexpr double kStep = 0.375;
  // A step is 16537.5 samples here, so the cast comes after the multiplication: 529200 samples, 12
  // s. Cutting each step first would make the loop 16 samples short.
  Track t(static_cast<int>(32 * kStep * synth::kSampleRate), true);
  synth::AddPattern(t, kPiano,
                    "F4 A4 C5 E5 G5 E5 C5 A4 | G4 B4 D5 E5 G5 E5 D5 B4 | "
                    "E4 G4 B4 D5 E5 D5 B4 G4 | A4 C5 E5 G5 A5 G5 E5 C5",
                    0, kStep, 0.22);
  synth::AddPattern(t, kBass,
                    "F2 - - - C3 - - - | G2 - - - D3 - - - | E2 - - - B2 - - - | A2 - - - E3 - - -",
                    0, kStep, 0.3);
  synth::AddPattern(t, kPad,
                    "F3+A3+C4+E4 - - - - - - - | G3+B3+D4+E4 - - - - - - - | "
                    "E3+G3+B3+D4 - - - - - - - | A3+C4+E4+G4 - - - - - - -",
                    0, kStep, 0.07);
  // The two closing rests let the last note fade before the melody begins again.
  synth::AddPattern(t, kMusicBox,
                    "A5 - - - G5 - - - | B5 - - - D6 - - - | E6 - - - D6 - B5 - | C6 - - - - - . .",
                    0, kStep, 0.2);
  return synth::ToClip("gameplay", t, 0.3);
}

AudioClip Click() {
  Track t = Effect(0.06);
  synth::AddVoice(t, kTick, 0, 0.03, {{0, 1900}, {0.02, 1100}}, 1);
  return synth::ToClip("click", t, 0.35);
}

AudioClip BlockMove() {
  Track t = Effect(0.34);
  // The two layers have different seeds, so they are separate noises and not one noise made
  // louder. Both last 0.30 s, held time and release together.
  synth::AddNoise(t, {0.08, 0, 1, 0.16}, 0, 0.14, 350, 1400, 1.4, 1, 7);
  synth::AddNoise(t, {0.06, 0, 1, 0.18}, 0, 0.12, 200, 600, 0.8, 0.5, 11);
  return synth::ToClip("block_move", t, 0.3);
}

AudioClip PetVoice(int n) {
  Track t = Effect(0.32);
  switch (n) {
    case 1:  // a squeak that rises like a question
      synth::AddVoice(t, kSqueak, 0, 0.13, {{0, 900}, {0.12, 1500}}, 1);
      break;
    case 2:  // two quick chirps
      synth::AddVoice(t, kSqueak, 0, 0.05, {{0, 1300}, {0.05, 1900}}, 1);
      // Starts at 0.1 s, just as the first chirp's release ends: 0.05 held and 0.05 release.
      synth::AddVoice(t, kSqueak, 0.1, 0.05, {{0, 1400}, {0.05, 2100}}, 1);
      break;
    case 3:  // a little mew: up, then gently down
      synth::AddVoice(t, kSqueak, 0, 0.22, {{0, 700}, {0.08, 1050}, {0.22, 800}}, 1);
      break;
    case 4: {  // a happy trill
      // Works on a copy, because kSqueak is shared by the other voices. The deeper vibrato swings
      // 1100 Hz by 55 Hz either way.
      Instrument trill = kSqueak;
      trill.vibratoHz = 30;
      trill.vibratoDepth = 0.05;
      synth::AddVoice(t, trill, 0, 0.18, {{0, 1100}, {0.18, 1400}}, 1);
      break;
    }
    // Raising kPetVoices without adding a case ends here, and MakeGameClips, which loops up to it,
    // then throws too.
    default:
      throw std::invalid_argument("clips: no pet voice " + std::to_string(n) + " (1.." +
                                  std::to_string(kPetVoices) + ")");
  }
  return synth::ToClip("pet_" + std::to_string(n), t, 0.28);  // high and pure: loud to the ear
}

AudioClip Star() {
  Track t = Effect(0.8);
  synth::AddNote(t, kBell, 0, 0.55, NoteHz("E6"), 1);
  // A fifth above the first note, quieter and 0.04 s later, so it colours the chime without
  // sounding like a second one.
  synth::AddNote(t, kBell, 0.04, 0.45, NoteHz("B6"), 0.35);
  return synth::ToClip("star", t, 0.45);
}

AudioClip Perfect() {
  Track t = Effect(1.4);
  Sparkle(t, 0, {"C6", "E6", "G6", "C7"}, 0.08, 0.6);
  // Four steps of 0.12 s at full length hold the chord for 0.48 s. From 0.24 s, with the pad's 0.6
  // s release, it ends at 1.32 s, inside the 1.4 s track.
  synth::AddPattern(t, kPad, "C5+E5+G5 - - -", 0.24, 0.12, 0.2, 1.0);
  return synth::ToClip("perfect", t, 0.45);
}

AudioClip Win() {
  Track t = Effect(2.4);
  // Ta-ta-ta-taaa, ta-taaaa; each brass note scoops up into pitch as a player's lips would.
  struct Blow {
    double at, held;
    const char* note;
    double gain;
  };
  // The last three start together: G5 on top with E4 and C4 at half gain below it, a C major
  // chord.
  for (Blow b : {Blow{0, 0.12, "G4", 1}, Blow{0.14, 0.12, "C5", 1}, Blow{0.28, 0.12, "E5", 1},
                 Blow{0.42, 0.3, "G5", 1}, Blow{0.78, 0.12, "E5", 1}, Blow{0.92, 0.8, "G5", 1},
                 Blow{0.92, 0.8, "E4", 0.5}, Blow{0.92, 0.8, "C4", 0.5}}) {
    double hz = NoteHz(b.note);
    // Each note begins 3 % flat, about half a semitone, and is in tune after 0.03 s: G4 climbs
    // from about 380 to 392 Hz.
    synth::AddVoice(t, kBrass, b.at, b.held, {{0, hz * 0.97}, {0.03, hz}}, 0.3 * b.gain);
  }
  Thump(t, 0.92, 0.6);
  Sparkle(t, 1.0, {"C6", "E6", "G6", "C7"}, 0.06, 0.2);
  return synth::ToClip("win", t, 0.5);
}

AudioClip GiftOpen() {
  Track t = Effect(1.0);
  synth::AddNoise(t, {0.001, 0.03, 0, 0.03}, 0, 0.05, 1500, 800, 1.0, 0.8, 3);  // the lid pops
  Sparkle(t, 0.06, {"C6", "D6", "E6", "G6", "A6", "C7"}, 0.05, 0.35);
  return synth::ToClip("gift_open", t, 0.45);
}

AudioClip Go() {
  Track t = Effect(0.75);
  // Two bell notes a fourth apart, G5 then C6, each doubled an octave lower by the marimba.
  synth::AddNote(t, kBell, 0, 0.3, NoteHz("G5"), 1);
  synth::AddNote(t, kMarimba, 0, 0.2, NoteHz("G4"), 0.5);
  synth::AddNote(t, kBell, 0.14, 0.3, NoteHz("C6"), 1);
  synth::AddNote(t, kMarimba, 0.14, 0.3, NoteHz("C5"), 0.5);
  return synth::ToClip("go", t, 0.45);
}

// Synthesises the whole set anew on each call, so callers should keep the result.
std::vector<AudioClip> MakeGameClips() {
  std::vector<AudioClip> clips;
  clips.push_back(MenuMusic());
  clips.push_back(GameplayMusic());
  clips.push_back(Click());
  clips.push_back(BlockMove());
  for (int n = 1; n <= kPetVoices; ++n) clips.push_back(PetVoice(n));
  clips.push_back(Star());
  clips.push_back(Perfect());
  clips.push_back(Win());
  clips.push_back(GiftOpen());
  clips.push_back(Go());
  return clips;
}

}  // namespace sp::clips
