/*
 * Plays the game's music and effects and keeps the two stored switches, their indicators and the
 * players in step. Effects go through PlayEffect, which goes by the cached isSound; music goes
 * through PlayTrack, which reads the store each time, so a switch has to be written before its
 * track is started. CreateMusicPlayers fills in the player pointers and should run before Start,
 * because a null player is skipped in silence.
 */
#include "audio/manager_music.h"

#include <stdexcept>
#include <string>

#include "audio/clips/game_clips.h"
#include "audio/sound_log.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"

namespace sp {
namespace {

constexpr float kMusicVolume = 0.6f;  // under the effects, which carry the play
constexpr float kEffectVolume = 1.0f;
constexpr int kStarPlayers = 4;  // enough that a quick run of stars never cuts a chime short

// With enb true, child 0 is hidden and child 1 shown; with false, the reverse. A missing node or
// child is skipped, so a scene may leave the indicators out.
void ShowIndicator(Object* node, bool enb) {
  if (!node) return;
  if (Object* off = node->Child(0)) off->SetActive(!enb);
  if (Object* on = node->Child(1)) on->SetActive(enb);
}

}  // namespace

ManagerMusic::~ManagerMusic() {
  // A later controller may have taken over Instance in its Awake; clearing it regardless would
  // lose that one.
  if (Instance == this) Instance = nullptr;
}

void ManagerMusic::Awake() {
  Instance = this;
}

Store& ManagerMusic::store() const {
  return *engine().store;
}

void ManagerMusic::Start() {
  Store& s = store();
  for (std::string_view key : {kMusicKey, kSoundKey}) {
    // A switch that was never stored starts as on; a stored 0 is kept.
    if (!s.Test(key)) {
      s.Write(key, 1);
      s.Flush();
    }
  }
  if (s.Read(kMusicKey) == 1) {
    BackGround(true);
    SetIgMusic(true);
  } else {
    SetIgMusic(false);
  }
  if (s.Read(kSoundKey) == 1) {
    isSound = true;
    SetIgSound(true);
  } else {
    SetIgSound(false);
  }
  if (btnSoundGamePlay) btnSoundGamePlay->AddListener([this] { SetSound(); });
  if (btnMusicGamePlay) btnMusicGamePlay->AddListener([this] { SetMusic(); });
}

void ManagerMusic::SetSound() {
  Store& s = store();
  // Any value other than 1 counts as off, so a stored 0 or 5 becomes 1 and a 1 becomes 0.
  int32_t now = s.Read(kSoundKey) != 1 ? 1 : 0;
  s.Write(kSoundKey, now);
  s.Flush();
  isSound = now == 1;
  SetIgSound(isSound);
}

void ManagerMusic::SetMusic() {
  Store& s = store();
  if (s.Read(kMusicKey) == 1) {
    s.Write(kMusicKey, 0);
    s.Flush();
    // Both tracks are stopped because either may be the one playing; PlayTrack stops a track
    // without looking at the switch.
    BackGround(false);
    BackGroundGamePlay(false);
    SetIgMusic(false);
  } else {
    // Written before the track is started: PlayTrack would otherwise still read the old value and
    // play nothing.
    s.Write(kMusicKey, 1);
    s.Flush();
    if (gamePlayShown && gamePlayShown()) {
      BackGroundGamePlay(true);
    } else {
      BackGround(true);
    }
    SetIgMusic(true);
  }
}

void ManagerMusic::SetIgSound(bool enb) {
  ShowIndicator(transSound, enb);
}
void ManagerMusic::SetIgMusic(bool enb) {
  ShowIndicator(transMusic, enb);
}

void ManagerMusic::PlayTrack(SoundPlayer* track, bool isPlay, std::string_view name) {
  if (!track) return;
  if (!isPlay) {
    track->Stop();
    return;
  }
  // The switch is read afresh: it may have changed since the last screen change.
  if (store().Read(kMusicKey) != 1) return;
  track->Play();
  if (soundLog) soundLog->Add(name, track->Pitch());
}

void ManagerMusic::BackGround(bool isPlay) {
  PlayTrack(backGround, isPlay, "BackGround");
}
void ManagerMusic::BackGroundGamePlay(bool isPlay) {
  PlayTrack(backGroundGamePlay, isPlay, "BackGroundGamePlay");
}

void ManagerMusic::PlayEffect(SoundPlayer* player, std::string_view name) {
  if (!isSound || !player) return;
  player->Play();
  if (soundLog) soundLog->Add(name, player->Pitch());
}

void ManagerMusic::ButtonSound() {
  PlayEffect(buttonSound, "ButtonSound");
}
void ManagerMusic::BlockMove() {
  PlayEffect(blockMove, "BlockMove");
}

void ManagerMusic::PetMove() {
  // PlayEffect tests the switch too, but testing it here means no number is drawn from the
  // engine's generator while effects are off. The pick is used as an index, so with four voices it
  // has to lie from 0 to 3.
  if (!isSound || petMove.empty()) return;
  int pick = engine().random.Range(0, static_cast<int>(petMove.size()));
  PlayEffect(petMove[static_cast<size_t>(pick)], "PetMove");
}

void ManagerMusic::Star() {
  // With no players the ramp would index an empty list; the pick-up is simply silent.
  if (!isSound || star.empty()) return;
  // The index moves before it is used, so from 0 with four players the picks run 1, 2, 3, 0.
  // index_Sound_Star does not wrap with it: counting from 0, the first three stars play at pitch
  // 1.1, 1.2 and 1.3.
  ++index_Star;
  ++index_Sound_Star;
  // A negative index can only come from outside; it restarts the rotation like an overrun does.
  if (index_Star >= static_cast<int32_t>(star.size()) || index_Star < 0) index_Star = 0;
  SoundPlayer* player = star[static_cast<size_t>(index_Star)];
  if (player) player->SetPitch(1.0f + 0.1f * static_cast<float>(index_Sound_Star));
  PlayEffect(player, "Star");
}

void ManagerMusic::PerfectSound() {
  PlayEffect(perfectSound, "PerfectSound");
}
void ManagerMusic::WinSound() {
  PlayEffect(winSound, "WinSound");
}
void ManagerMusic::GiftOpenSound() {
  PlayEffect(giftOpenSound, "GiftOpenSound");
}
void ManagerMusic::GoSound() {
  PlayEffect(goSound, "GoSound");
}

void CreateMusicPlayers(ManagerMusic& music, AudioMixer& mixer,
                        const std::vector<AudioClip>& gameClips) {
  // Gives the first clip of that name, or null. The pointer leads into gameClips and is used only
  // during this call.
  auto find = [&](const std::string& name) -> const AudioClip* {
    for (const AudioClip& c : gameClips)
      if (c.name == name) return &c;
    return nullptr;
  };
  std::vector<std::string> pets;
  for (int n = 1; n <= clips::kPetVoices; ++n) pets.push_back("pet_" + std::to_string(n));
  // Every clip is checked before any player is made, so a fault leaves the controller as it was.
  std::vector<std::string> names{"menu",      "gameplay", "click",      "perfect", "win",
                                 "gift_open", "go",       "block_move", "star"};
  names.insert(names.end(), pets.begin(), pets.end());
  for (const std::string& name : names) {
    if (!find(name)) throw std::invalid_argument("audio clip \"" + name + "\" is missing");
  }
  auto effect = [&](const std::string& name) {
    return &mixer.CreatePlayer(*find(name), false, kEffectVolume);
  };
  music.backGround = &mixer.CreatePlayer(*find("menu"), true, kMusicVolume);
  music.buttonSound = effect("click");
  music.backGroundGamePlay = &mixer.CreatePlayer(*find("gameplay"), true, kMusicVolume);
  music.perfectSound = effect("perfect");
  music.winSound = effect("win");
  music.giftOpenSound = effect("gift_open");
  music.goSound = effect("go");
  music.blockMove = effect("block_move");
  music.petMove.clear();
  for (const std::string& name : pets) music.petMove.push_back(effect(name));
  music.star.clear();
  // Separate players of the same clip, so that Star can raise the pitch of one while another is
  // still sounding.
  for (int k = 0; k < kStarPlayers; ++k) music.star.push_back(effect("star"));
}

}  // namespace sp
