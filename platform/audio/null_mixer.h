#pragma once
// A mixer that makes no sound: for machines with no output device and for tests. Its players
// remember what the game asked of them. It has no clock, so a player plays until it is stopped.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace sp {

class NullPlayer final : public SoundPlayer {
 public:
  NullPlayer(std::string clipName, bool loop, float volume)
      : clipName_(std::move(clipName)), loop_(loop), volume_(ClampVolume(volume)) {}

  void Play() override { playing_ = true; }
  void Stop() override { playing_ = false; }
  void SetPitch(float pitch) override;
  float Pitch() const override { return pitch_; }
  bool IsPlaying() const override { return playing_; }

  const std::string& ClipName() const { return clipName_; }
  bool Looping() const { return loop_; }
  float Volume() const { return volume_; }

 private:
  std::string clipName_;
  bool loop_;
  float volume_;
  float pitch_ = 1.0f;
  bool playing_ = false;
};

class NullMixer final : public AudioMixer {
 public:
  SoundPlayer& CreatePlayer(const AudioClip& clip, bool loop, float volume) override;
  // In creation order.
  const std::vector<std::unique_ptr<NullPlayer>>& Players() const { return players_; }

 private:
  std::vector<std::unique_ptr<NullPlayer>> players_;
};

}  // namespace sp
