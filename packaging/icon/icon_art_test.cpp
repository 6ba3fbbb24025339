#include "packaging/icon/icon_art.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sp {
namespace {

struct Pixel {
  int r, g, b, a;
};

Pixel At(const IconImage& icon, int x, int y) {
  const uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * icon.size + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The icon is a rounded sky card: clear outside its corners, opaque inside, edges blended.
TEST(Icon, RoundedCardOverClearCorners) {
  IconImage icon;
  std::string error;
  ASSERT_TRUE(RenderIcon(64, icon, error)) << error;
  ASSERT_EQ(icon.size, 64);
  ASSERT_EQ(icon.rgba.size(), 64u * 64 * 4);
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(At(icon, x, y).a, 0);
  EXPECT_EQ(At(icon, 32, 32).a, 255);
  EXPECT_EQ(At(icon, 32, 3).a, 255);  // the card reaches close to the edge

  int partial = 0, gold = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      Pixel p = At(icon, x, y);
      partial += p.a > 0 && p.a < 255;
      gold += p.a == 255 && p.r > 230 && p.g > 170 && p.g < 215 && p.b < 90;
    }
  }
  EXPECT_GT(partial, 8);  // the corners' curves are anti-aliased
  EXPECT_GT(gold, 20);    // the star badge shows
}

TEST(Icon, BadSizeAndUnwritablePathAreNamed) {
  IconImage icon;
  std::string error;
  EXPECT_FALSE(RenderIcon(8, icon, error));
  EXPECT_EQ(error, "icon size 8 is outside 16..1024");

  ASSERT_TRUE(RenderIcon(16, icon, error)) << error;
  std::string path = "/nonexistent-dir/starpaw.png";
  EXPECT_FALSE(SaveIconPng(icon, path, error));
  EXPECT_EQ(error, "cannot write PNG " + path + ": No such file or directory");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace sp
