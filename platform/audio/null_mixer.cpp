/*
 * Holds each player by pointer, so the references handed out stay valid as the list grows.
 */
#include "platform/audio/null_mixer.h"

namespace sp {

void NullPlayer::SetPitch(float pitch) {
  if (IsValidPitch(pitch)) pitch_ = pitch;
}

SoundPlayer& NullMixer::CreatePlayer(const AudioClip& clip, bool loop, float volume) {
  players_.push_back(std::make_unique<NullPlayer>(clip.name, loop, volume));
  return *players_.back();
}

}  // namespace sp
