/*
 * Plays the part of a social service: start-up finishes some frames after Init, links go to the
 * opener and app events become JSON lines in the events file. Init queues its callback and starts
 * a countdown that Tick, run once a frame, brings to an end. Events are accepted before that.
 */
#include "platform/sdk/local_social.h"

#include <nlohmann/json.hpp>

namespace sp {

LocalSocialSdk::LocalSocialSdk(const Time& time, EventsFile& events, UrlOpener& links,
                               SdkRecorder& recorder, int initFrames)
    : time_(time), events_(events), links_(links), recorder_(recorder), initFrames_(initFrames) {}

bool LocalSocialSdk::IsInitialized() {
  recorder_.Call("social.isInitialized");
  return initialized_;
}

void LocalSocialSdk::Init(std::function<void()> onComplete, std::function<void(bool)>) {
  recorder_.Call("social.init");
  // Asked again while initialised or under way: the caller is told when it is (or was) done,
  // on a later frame as the first caller is.
  if (onComplete) waiting_.push_back(std::move(onComplete));
  // A negative count means no wait is running; a request made during one joins it.
  if (framesLeft_ < 0) framesLeft_ = initialized_ ? 1 : initFrames_;
}

void LocalSocialSdk::Tick() {
  // With a count of 3 the first two ticks return, with 2 and 1 left, and the third goes on.
  if (framesLeft_ < 0 || --framesLeft_ > 0) return;
  framesLeft_ = -1;
  initialized_ = true;
  // The list is swapped out first, so a callback that calls Init waits for a later tick.
  for (auto& f : std::exchange(waiting_, {})) f();
}

void LocalSocialSdk::ActivateApp() {
  recorder_.Call("social.activate");
  Append("fb_mobile_activate_app", std::nullopt, {});
}

void LocalSocialSdk::ShareLink(const std::string& url, const std::string&, const std::string&) {
  recorder_.Call("social.share " + url);
  links_.Open(url);
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<float> value,
                                 const std::map<std::string, std::string>& parameters) {
  if (auto id = parameters.find("fb_content_id"); id != parameters.end())
    recorder_.ContentEvent(id->second);
  else
    recorder_.CountedEvent(name);
  Append(name, value, parameters);
}

void LocalSocialSdk::Append(const std::string& name, std::optional<float> value,
                            const std::map<std::string, std::string>& parameters) {
  nlohmann::ordered_json line;
  line["time"] = static_cast<double>(time_.startEpoch) + time_.realtimeSinceStartup;
  line["event"] = name;
  if (value) line["value"] = *value;
  // A parameter never overwrites the line's own fields.
  for (auto& [key, text] : parameters)
    if (!line.contains(key)) line[key] = text;
  // The line is dumped without breaks, and invalid UTF-8 is replaced instead of throwing.
  events_.Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace sp
