#pragma once
// The audio controller: the menu and gameplay music, the sound effects, and the persisted music
// ("Music") and effects ("Sound") switches with their on-screen indicators. The rest of the game
// plays sound only through its operations.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/component.h"

namespace sp {

class Button;
class Store;
struct SoundLog;

class ManagerMusic : public Component {
 public:
  static inline ManagerMusic* Instance = nullptr;

  // Indicators: child 0 shows while the switch is off, child 1 while it is on.
  Object* transSound = nullptr;
  Object* transMusic = nullptr;
  Button* btnSoundGamePlay = nullptr;
  Button* btnMusicGamePlay = nullptr;
  // Players belong to the mixer.
  SoundPlayer* backGround = nullptr;
  SoundPlayer* buttonSound = nullptr;
  bool isSound = false;  // mirrors the stored "Sound" switch
  SoundPlayer* backGroundGamePlay = nullptr;
  SoundPlayer* perfectSound = nullptr;
  SoundPlayer* winSound = nullptr;
  SoundPlayer* giftOpenSound = nullptr;
  SoundPlayer* goSound = nullptr;
  SoundPlayer* blockMove = nullptr;
  std::vector<SoundPlayer*> petMove;
  std::vector<SoundPlayer*> star;
  int32_t index_Star = 0;
  int32_t index_Sound_Star = 0;  // stars picked up since the current slide began

  // Whether the front end's gameplay screen is shown; the scene connects it.
  std::function<bool()> gamePlayShown = [] { return false; };
  SoundLog* soundLog = nullptr;  // null: plays are not recorded

  ~ManagerMusic() override;
  void Awake() override;
  void Start() override;

  void SetSound();
  void SetMusic();
  void SetIgSound(bool enb);
  void SetIgMusic(bool enb);
  void BackGround(bool isPlay);
  void BackGroundGamePlay(bool isPlay);
  void ButtonSound();
  void BlockMove();
  void PetMove();
  void Star();
  void PerfectSound();
  void WinSound();
  void GiftOpenSound();
  void GoSound();

 private:
  Store& store() const;
  void PlayTrack(SoundPlayer* track, bool isPlay, std::string_view name);
  void PlayEffect(SoundPlayer* player, std::string_view name);
};

// Makes every player of `music` on `mixer` from the game's clips (see audio/clips): both music
// tracks looped, four star players for the rotation and one pet voice per pet clip. Throws
// std::invalid_argument naming the first clip missing from `gameClips`.
void CreateMusicPlayers(ManagerMusic& music, AudioMixer& mixer,
                        const std::vector<AudioClip>& gameClips);

}  // namespace sp
