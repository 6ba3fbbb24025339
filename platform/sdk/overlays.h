#pragma once
// What the local SDKs put on the screen, over the game: the banner strip, a line of feedback,
// and modal panels (the house advert, the video countdown, the leaderboard) that cover the game
// until dismissed.
//
// The strip lives in the root "SdkCanvas", kept across scene loads. Each modal panel is a root
// canvas of its own made when it opens: a root added last is the topmost one for hit tests,
// so the game's controls behind it cannot be pressed.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/ui/button.h"

namespace sp {

constexpr int kSdkCanvasOrder = 100;

// The banner's strip along the foot of the reference screen is its own: the game lays out
// nothing the player can press below kBannerStripTop (canvas pixels from the screen's centre,
// y up), whether an advert is shown or not, so showing one never covers a control.
constexpr float kBannerStripHeight = 100;
constexpr float kBannerStripTop = -kScreenHeight / 2.0f + kBannerStripHeight;

// A board id as the player reads it: "starpaw-top-stars" is "Top stars". Ids are
// "<game>-<words>"; an id of one word is only capitalised.
std::string BoardTitle(std::string_view id);

class OverlayLayer {
 public:
  explicit OverlayLayer(Engine& engine);

  // The banner strip at the bottom of the screen, hidden until shown.
  Object& Banner() { return *banner_; }

  struct Modal {
    Object* root = nullptr;
    Button* dismiss = nullptr;  // pressed by the back key
  };
  Modal OpenInterstitial();
  // `countdown` shows the whole seconds left; `dismiss` is the Skip button.
  Modal OpenVideo(Text*& countdown);
  Modal OpenLeaderboard(const std::vector<std::pair<std::string, int64_t>>& rows);
  // Hides at once; the objects go at the end of the frame.
  void Close(Object* root);

  // While a modal panel is shown the back key is its own: it presses the top panel's dismiss
  // control and is taken out of this frame's input.
  void HandleBackKey();

  // One line of feedback over the game (no browser could be opened, ...), shown for
  // kNoticeSeconds of real time; a new one replaces the one shown.
  static constexpr double kNoticeSeconds = 4;
  void ShowNotice(const std::string& text);
  // Hides the notice once its time is up; called once a frame.
  void Tick();

 private:
  Object& NewModal(const std::string& name, Color backdrop);

  Engine& engine_;
  Object* banner_ = nullptr;
  Object* notice_ = nullptr;
  double noticeUntil_ = 0;  // realtimeSinceStartup
  std::vector<Modal> modals_;
};

}  // namespace sp
