#pragma once
// The social network's SDK: initialisation, link sharing and analytics events.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sp {

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;
  virtual bool IsInitialized() = 0;
  // Completes on a later frame; `onComplete` is then called once. `onVisibility` is told when the
  // SDK's own screens cover the game (true: the game is shown again).
  virtual void Init(std::function<void()> onComplete,
                    std::function<void(bool gameShown)> onVisibility = {}) = 0;
  // Counts a launch of the app.
  virtual void ActivateApp() = 0;
  virtual void ShareLink(const std::string& url, const std::string& title,
                         const std::string& description) = 0;
  // Works before initialisation completes, so no early event is lost.
  virtual void LogAppEvent(const std::string& name, std::optional<float> value,
                           const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace sp
