#pragma once
// Which device family the game was built for. Services pick their identifiers and store links by
// it: iPhone has its own, every other platform shares one set.
#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace sp {

enum class DevicePlatform { IPhone, Android, Desktop };

constexpr DevicePlatform CurrentPlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return DevicePlatform::IPhone;
#else
  return DevicePlatform::Desktop;
#endif
}

inline const std::string& ForPlatform(DevicePlatform p, const std::string& iphone,
                                      const std::string& others) {
  return p == DevicePlatform::IPhone ? iphone : others;
}

}  // namespace sp
