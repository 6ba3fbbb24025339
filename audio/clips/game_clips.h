#pragma once
// The game's music and sound effects, composed in code and made at start-up (no sound files are
// shipped). Clip names: "menu", "gameplay" (both loop), "click", "block_move", "pet_1" ..
// "pet_4", "star", "perfect", "win", "gift_open", "go".
#include <vector>

#include "platform/audio/audio.h"

namespace sp::clips {

AudioClip MenuMusic();      // cheerful, 16 s loop
AudioClip GameplayMusic();  // calmer, 12 s loop
AudioClip Click();
AudioClip BlockMove();      // soft slide whoosh
AudioClip PetVoice(int n);  // n = 1 .. kPetVoices
AudioClip Star();           // bright chime, made to be replayed at rising pitch
AudioClip Perfect();
AudioClip Win();  // fanfare
AudioClip GiftOpen();
AudioClip Go();

constexpr int kPetVoices = 4;

// Every clip above, music first.
std::vector<AudioClip> MakeGameClips();

}  // namespace sp::clips
