// Settings: any text gives settings or one line naming the file.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "scenes/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!sp::ParseSettings(text, "settings.json", &error))
    sp::fuzz::RequireErrorLine(error, "settings.json: ");
  return 0;
}
