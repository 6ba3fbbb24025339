/*
 * Runs the finder against the fonts of the machine: both game patterns must resolve to DejaVu Sans
 * files, and an unknown family must fail with a one-line error naming it.
 */
#include "platform/sdl/sdl_font.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(FontFinder, FindsTheGameFontsAndNamesAMissingOne) {
  FontFinder fonts;
  for (const char* pattern : {"DejaVu Sans", "DejaVu Sans:bold"}) {
    std::string error;
    std::string file = fonts.Find(pattern, error);
    EXPECT_NE(file.find("DejaVuSans"), std::string::npos) << pattern << ": " << error;
  }
  std::string error;
  EXPECT_EQ(fonts.Find("No Such Family Starpaw", error), "");
  EXPECT_NE(error.find("font not found: No Such Family Starpaw"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace sp
