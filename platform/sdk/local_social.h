#pragma once
// The local social network: initialisation completes a few frames after it is asked for,
// sharing opens the link in the browser, and app events are appended to the events file.
#include <functional>
#include <vector>

#include "platform/core/time.h"
#include "platform/sdk/events_file.h"
#include "platform/sdk/sdk_recorder.h"
#include "platform/sdk/social_sdk.h"
#include "platform/sdk/url_opener.h"

namespace sp {

class LocalSocialSdk final : public SocialSdk {
 public:
  // `links` opens shared links (the SDK's own use, not recorded as a game call).
  LocalSocialSdk(const Time& time, EventsFile& events, UrlOpener& links, SdkRecorder& recorder,
                 int initFrames);

  bool IsInitialized() override;
  // The local SDK has no screens of its own, so `onVisibility` is never called.
  void Init(std::function<void()> onComplete,
            std::function<void(bool gameShown)> onVisibility = {}) override;
  // Logged as the app event "fb_mobile_activate_app".
  void ActivateApp() override;
  void ShareLink(const std::string& url, const std::string& title,
                 const std::string& description) override;
  // One JSON line: {"time": <seconds since the epoch>, "event": name, "value": v, parameters...}.
  void LogAppEvent(const std::string& name, std::optional<float> value,
                   const std::map<std::string, std::string>& parameters) override;

  // Counts down the initialisation. Once a frame.
  void Tick();

 private:
  void Append(const std::string& name, std::optional<float> value,
              const std::map<std::string, std::string>& parameters);

  const Time& time_;
  EventsFile& events_;
  UrlOpener& links_;
  SdkRecorder& recorder_;
  int initFrames_;
  bool initialized_ = false;
  int framesLeft_ = -1;  // -1: no initialisation under way
  std::vector<std::function<void()>> waiting_;
};

}  // namespace sp
