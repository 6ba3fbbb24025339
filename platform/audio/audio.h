#pragma once
// Sound players over a mixer backend. The game names its players; each has a clip, a pitch and
// a loop flag; playing a player that is already playing restarts it.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sp {

// Mono 16-bit PCM.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play() = 0;  // restarts when already playing
  virtual void Stop() = 0;
  virtual void SetPitch(float pitch) = 0;  // a pitch that is not a positive number is ignored
  virtual float Pitch() const = 0;
  virtual bool IsPlaying() const = 0;
};

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  // A player of `clip`; the mixer owns it and it lives as long as the mixer.
  virtual SoundPlayer& CreatePlayer(const AudioClip& clip, bool loop, float volume) = 0;
};

// Pitch factors every mixer accepts; a zero, negative or non-finite pitch would freeze or
// corrupt a voice, so players keep their previous pitch instead.
inline bool IsValidPitch(float pitch) {
  return pitch > 0.0f && std::isfinite(pitch);
}

// Volumes are gains in 0..1; anything else is brought into that range (NaN counts as silent).
inline float ClampVolume(float volume) {
  return volume > 0.0f ? std::fmin(volume, 1.0f) : 0.0f;
}

}  // namespace sp
