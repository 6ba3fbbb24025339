#include "audio/clips/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace sp::synth {
namespace {

constexpr int kTableSize = 4096;

// sin(2π·phase) for phase in cycles, from a table: std::sin per sample would eat most of the
// start-up budget for the music.
const std::array<float, kTableSize + 1> kSineTable = [] {
  std::array<float, kTableSize + 1> t{};
  for (int i = 0; i <= kTableSize; ++i) {
    t[static_cast<size_t>(i)] =
        static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
  }
  return t;
}();

float Sine(double phase) {
  double x = (phase - std::floor(phase)) * kTableSize;
  auto i = static_cast<size_t>(x);
  float frac = static_cast<float>(x - static_cast<double>(i));
  return kSineTable[i] + frac * (kSineTable[i + 1] - kSineTable[i]);
}

long Samples(double seconds) {
  return std::lround(seconds * kSampleRate);
}

// Applies an envelope to a voice's samples, a block at a time.
class EnvelopeRun {
 public:
  EnvelopeRun(const Envelope& e, double held)
      : attack_(std::max(1L, Samples(e.attack))),
        held_(std::max(1L, Samples(held))),
        release_(std::max(1L, Samples(e.release))),
        sustain_(e.sustain),
        fallStep_(e.decay > 0 ? std::exp(-1.0 / (e.decay * kSampleRate)) : 1.0),
        perAttack_(1.0 / attack_),
        perRelease_(1.0 / release_) {}

  long Length() const { return held_ + release_; }

  // Scales the next `count` samples by the envelope.
  void Apply(double* samples, long count) {
    // Only the rising and the released stretches need work; the loops over them vectorise.
    const long rising = std::clamp(attack_ - i_, 0L, count);
    for (long k = 0; k < rising; ++k) samples[k] *= static_cast<double>(i_ + k) * perAttack_;
    for (long k = std::clamp(held_ - i_, 0L, count); k < count; ++k) {
      samples[k] *= 1.0 - static_cast<double>(i_ + k - held_) * perRelease_;
    }
    if (fallStep_ != 1.0) {  // most envelopes hold their level: skip the serial product
      for (long k = rising; k < count; ++k) {
        samples[k] *= sustain_ + (1.0 - sustain_) * fall_;
        fall_ *= fallStep_;
      }
    }
    i_ += count;
  }

 private:
  long attack_, held_, release_;
  double sustain_, fallStep_, perAttack_, perRelease_;
  double fall_ = 1.0;
  long i_ = 0;
};

// Adds consecutive samples to a track from a start index; a looping track wraps, others drop
// what falls outside.
class Mixer {
 public:
  Mixer(Track& track, long start)
      : track_(track),
        size_(static_cast<long>(track.samples.size())),
        i_(track.loop ? (start % size_ + size_) % size_ : start) {}
  template <typename Sample>
  void Add(const Sample* values, long count) {
    while (count > 0) {
      long run = track_.loop ? std::min(count, size_ - i_) : count;
      long from = std::clamp(-i_, 0L, run), to = std::clamp(size_ - i_, 0L, run);
      float* target = track_.samples.data() + i_;
      for (long k = from; k < to; ++k) target[k] += static_cast<float>(values[k]);
      values += run;
      count -= run;
      i_ += run;
      if (track_.loop && i_ == size_) i_ = 0;
    }
  }

 private:
  Track& track_;
  long size_;
  long i_;
};

// Frequency `seconds` into a contour; glides are geometric so they sound even.
double HzAt(const Contour& contour, double seconds) {
  size_t next = 0;
  while (next < contour.size() && contour[next].first <= seconds) ++next;
  if (next == 0) return contour.front().second;
  if (next == contour.size()) return contour.back().second;
  auto [t0, hz0] = contour[next - 1];
  auto [t1, hz1] = contour[next];
  return hz0 * std::pow(hz1 / hz0, (seconds - t0) / (t1 - t0));
}

}  // namespace

double NoteHz(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G from C
  auto bad = [&] {
    return std::invalid_argument("synth: '" + std::string(name) + "' is not a note");
  };
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') throw bad();
  int midi = 12 * (name[i] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void AddVoice(Track& track, const Instrument& instrument, double start, double held,
              const Contour& contour, double gain) {
  if (contour.empty() || track.samples.empty()) return;
  double highest = 0;
  for (auto& point : contour) highest = std::max(highest, point.second);

  // Each partial is a phasor turning by its frequency and shrinking by its fade, so a sample
  // costs a complex multiplication instead of a sine. Within a block the partial runs as four
  // phasors a sample apart, each turning four samples per step: independent lanes the compiler
  // can vectorise. This is what keeps the music inside the start-up budget. The pitch is set
  // per block; steps of a third of a millisecond are not heard in a glide or a vibrato.
  constexpr int kMaxPartials = 8;
  constexpr int kLanes = 4;
  constexpr int kBlock = 16;
  double ratio[kMaxPartials], fade[kMaxPartials];
  double re[kMaxPartials], im[kMaxPartials], rotRe[kMaxPartials], rotIm[kMaxPartials];
  int n = 0;
  for (const Partial& p : instrument.partials) {
    if (n == kMaxPartials) break;
    if (p.ratio * highest >= 0.45 * kSampleRate) continue;  // would alias
    ratio[n] = p.ratio;
    fade[n] = p.decay > 0 ? std::exp(-1.0 / (p.decay * kSampleRate)) : 1.0;
    re[n] = p.amp * gain;
    im[n] = 0.0;
    ++n;
  }
  auto tune = [&](double hz) {
    for (int k = 0; k < n; ++k) {
      double turn = ratio[k] * hz / kSampleRate;
      rotRe[k] = fade[k] * Sine(turn + 0.25);
      rotIm[k] = fade[k] * Sine(turn);
    }
  };
  const bool gliding = contour.size() > 1 || instrument.vibratoDepth > 0;
  tune(contour.front().second);

  EnvelopeRun envelope(instrument.env, held);
  Mixer out(track, Samples(start));
  for (long first = 0; first < envelope.Length(); first += kBlock) {
    if (gliding) {
      double t = static_cast<double>(first) / kSampleRate;
      tune(HzAt(contour, t) * (1.0 + instrument.vibratoDepth * Sine(instrument.vibratoHz * t)));
    }
    double block[kBlock] = {};
    for (int k = 0; k < n; ++k) {
      double laneRe[kLanes] = {re[k]}, laneIm[kLanes] = {im[k]};
      for (int j = 1; j < kLanes; ++j) {
        laneRe[j] = laneRe[j - 1] * rotRe[k] - laneIm[j - 1] * rotIm[k];
        laneIm[j] = laneRe[j - 1] * rotIm[k] + laneIm[j - 1] * rotRe[k];
      }
      double r2Re = rotRe[k] * rotRe[k] - rotIm[k] * rotIm[k], r2Im = 2 * rotRe[k] * rotIm[k];
      double r4Re = r2Re * r2Re - r2Im * r2Im, r4Im = 2 * r2Re * r2Im;
      for (int s = 0; s < kBlock; s += kLanes) {
        for (int j = 0; j < kLanes; ++j) {
          block[s + j] += laneIm[j];
          double r = laneRe[j] * r4Re - laneIm[j] * r4Im;
          laneIm[j] = laneRe[j] * r4Im + laneIm[j] * r4Re;
          laneRe[j] = r;
        }
      }
      re[k] = laneRe[0];
      im[k] = laneIm[0];
    }
    long count = std::min<long>(kBlock, envelope.Length() - first);
    envelope.Apply(block, count);
    out.Add(block, count);
  }
}

void AddNoise(Track& track, const Envelope& envelope, double start, double held, double fromHz,
              double toHz, double q, double gain, uint32_t seed) {
  if (track.samples.empty()) return;
  EnvelopeRun level(envelope, held);
  Mixer out(track, Samples(start));
  const double damping = 1.0 / q;
  const double glide = std::pow(toHz / fromHz, 1.0 / level.Length());
  uint32_t state = seed ^ 0x9E3779B9u;
  if (state == 0) state = 1;
  double hz = fromHz, low = 0, band = 0;
  for (long i = 0; i < level.Length(); ++i) {
    state ^= state << 13;  // xorshift32
    state ^= state >> 17;
    state ^= state << 5;
    double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    // Chamberlin state-variable filter; the band output scaled back to unit gain at the centre.
    double f = 2.0 * Sine(hz / (2.0 * kSampleRate));
    low += f * band;
    double high = white - low - damping * band;
    band += f * high;
    double value = band * damping * gain;
    level.Apply(&value, 1);
    out.Add(&value, 1);
    hz *= glide;
  }
}

void AddPattern(Track& track, const Instrument& instrument, std::string_view pattern, double start,
                double stepSeconds, double gain, double legato) {
  std::vector<double> chord;
  int chordStart = 0, chordSteps = 0, step = 0;
  // Music repeats its notes, so each distinct (note, length) is rendered once and then copied.
  std::map<std::pair<double, int>, Track> rendered;
  auto flush = [&] {
    const double held = chordSteps * stepSeconds * legato;
    const int length = static_cast<int>(EnvelopeRun(instrument.env, held).Length());
    for (double hz : chord) {
      auto [voice, fresh] = rendered.try_emplace({hz, chordSteps}, length, false);
      if (fresh) AddNote(voice->second, instrument, 0, held, hz, gain);
      Mixer(track, Samples(start + chordStart * stepSeconds))
          .Add(voice->second.samples.data(), length);
    }
    chord.clear();
  };
  size_t pos = 0;
  while (pos < pattern.size()) {
    size_t end = pattern.find(' ', pos);
    if (end == std::string_view::npos) end = pattern.size();
    std::string_view token = pattern.substr(pos, end - pos);
    pos = end + 1;
    if (token.empty() || token == "|") continue;
    if (token == "-") {
      if (chord.empty()) {
        throw std::invalid_argument("synth: '-' at step " + std::to_string(step) +
                                    " holds no note");
      }
      ++chordSteps;
    } else {
      flush();
      if (token != ".") {
        for (size_t from = 0; from <= token.size();) {
          size_t plus = std::min(token.find('+', from), token.size());
          chord.push_back(NoteHz(token.substr(from, plus - from)));
          from = plus + 1;
        }
        chordStart = step;
        chordSteps = 1;
      }
    }
    ++step;
  }
  flush();
}

AudioClip ToClip(std::string name, const Track& track, double peak) {
  AudioClip clip{std::move(name), kSampleRate, {}};
  float loudest = 0;
  for (float v : track.samples) loudest = std::max(loudest, std::abs(v));
  const double scale = loudest > 0 ? peak * 32767.0 / loudest : 0.0;
  const long size = static_cast<long>(track.samples.size());
  const long fadeIn = track.loop ? 0 : Samples(0.002);
  const long fadeOut = track.loop ? 0 : Samples(0.005);
  clip.samples.resize(track.samples.size());
  for (long i = 0; i < size; ++i) {
    double v = std::clamp(track.samples[static_cast<size_t>(i)] * scale, -32767.0, 32767.0);
    clip.samples[static_cast<size_t>(i)] = static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
  }
  // Raised-cosine edges: the first and last samples are exactly zero.
  for (long i = 0; i < std::min(fadeIn, size); ++i) {
    auto& v = clip.samples[static_cast<size_t>(i)];
    v = static_cast<int16_t>(v * (0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn)));
  }
  for (long i = 0; i < std::min(fadeOut, size); ++i) {
    auto& v = clip.samples[static_cast<size_t>(size - 1 - i)];
    v = static_cast<int16_t>(v * (0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeOut)));
  }
  return clip;
}

}  // namespace sp::synth
