#pragma once
// The social network: start-up, sharing the store link, opening the store page for rating, and
// the game's analytics events.
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace sp {

class FBAPI : public Component {
 public:
  static inline FBAPI* Instance = nullptr;

  int32_t vesion = 0;   // put in front of the win event's name (a setting)
  std::string linkADR;  // store link on every platform but iPhone (a setting)
  std::string linkIOS;  // store link on iPhone (a setting)

  void Awake() override;
  void OnEnable() override;
  ~FBAPI() override;

  void OnClickShare();
  void Ratting();
  // A content event whose content id is `stringPost`; sent whether or not the SDK is initialised.
  void PostEvent(const std::string& stringPost);
  // A counted event named `vesion` + `str`; sent only once the SDK is initialised.
  void PostEvent_String(const std::string& str);

 private:
  const std::string& Link() const;
};

}  // namespace sp
