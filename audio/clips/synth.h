#pragma once
// A small synthesiser for the game's sounds: additive instruments shaped by envelopes, pitch
// contours for chirps, band-passed noise for swishes and a step sequencer for the music. Voices
// are mixed into a float track, which then becomes a 16-bit clip.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"

namespace sp::synth {

constexpr int kSampleRate = 44100;

// In a looping track a voice that runs past the end carries on from the start, so the loop point
// is as smooth as any other instant of the music.
struct Track {
  Track(int frames, bool loop) : samples(static_cast<size_t>(frames), 0.0f), loop(loop) {}
  std::vector<float> samples;
  bool loop;
};

// Times in seconds. The level rises linearly over `attack`, falls toward `sustain` with time
// constant `decay` (0: no fall) while the note is held, and fades to silence over `release`.
struct Envelope {
  double attack = 0.005;
  double decay = 0.0;
  double sustain = 1.0;
  double release = 0.05;
};

// A sine at `ratio` times the note's frequency; `decay` (seconds, 0: none) is its own fade, so
// bright overtones can die away before the body of the note, as in struck instruments.
struct Partial {
  double ratio;
  double amp;
  double decay = 0.0;
};

struct Instrument {
  std::vector<Partial> partials;
  Envelope env;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
};

// Frequency of a note name such as "A4" (440 Hz), "F#5" or "Bb3"; throws std::invalid_argument
// naming the text when it is not a note.
double NoteHz(std::string_view name);

// Frequency path of a voice: (seconds after its start, Hz) points; between two points the pitch
// glides evenly in musical steps, after the last one it stays.
using Contour = std::vector<std::pair<double, double>>;

// A voice starting at `start`, held for `held` seconds, then released.
void AddVoice(Track& track, const Instrument& instrument, double start, double held,
              const Contour& contour, double gain);
inline void AddNote(Track& track, const Instrument& instrument, double start, double held,
                    double hz, double gain) {
  AddVoice(track, instrument, start, held, {{0.0, hz}}, gain);
}

// White noise through a band-pass whose centre glides from `fromHz` to `toHz`; `q` is its
// sharpness (about 0.7 for a broad hiss, 5 for a whistle). The same seed gives the same noise.
void AddNoise(Track& track, const Envelope& envelope, double start, double held, double fromHz,
              double toHz, double q, double gain, uint32_t seed);

// Step sequencer. `pattern` has one token per step, separated by spaces: a note name, notes
// joined by '+' for a chord ("C4+E4+G4"), "-" to hold the previous note one step longer, "." for
// a rest; "|" marks bars for the reader and takes no time. Notes sound for `legato` of their
// steps and are then released. Throws std::invalid_argument naming a bad token.
void AddPattern(Track& track, const Instrument& instrument, std::string_view pattern, double start,
                double stepSeconds, double gain, double legato = 0.9);

// The track as a clip whose loudest sample is `peak` of full scale. A clip that does not loop
// is faded in and out over a few milliseconds so it starts and ends on silence.
AudioClip ToClip(std::string name, const Track& track, double peak);

}  // namespace sp::synth
