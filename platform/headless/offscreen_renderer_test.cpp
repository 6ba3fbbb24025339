/*
 * Checks the off-screen renderer by drawing small lists and looking at pixels, PNG files, text
 * cache counts and warnings. The fixture makes a renderer for each test and collects what it warns
 * about. Lists start from a fixed clear colour, and a pixel of another colour counts as ink. Text
 * is judged by where its ink lies, with some tolerance, so the tests do not spell out exact glyph
 * shapes.
 */
#include "platform/headless/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace sp {
namespace {

namespace fs = std::filesystem;

// Three different values, so swapped channels would show up in a comparison.
constexpr uint8_t kClear[3] = {10, 20, 30};

struct Rgb {
  int r, g, b;
};

// Splits 0xAARRGGBB and drops the alpha: 0xff0a141e becomes {10, 20, 30}.
Rgb At(const OffscreenRenderer& out, int x, int y) {
  uint32_t p = out.PixelAt(x, y);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

bool IsClear(Rgb c) {
  return c.r == kClear[0] && c.g == kClear[1] && c.b == kClear[2];
}

void ExpectNear(Rgb got, Rgb want, int tolerance, const char* where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

DrawList EmptyList() {
  DrawList list;
  list.clearR = kClear[0];
  list.clearG = kClear[1];
  list.clearB = kClear[2];
  return list;
}

void AddQuad(DrawList& list, float x0, float y0, float x1, float y1, uint8_t r, uint8_t g,
             uint8_t b, uint8_t a) {
  // Two triangles that share the diagonal from (x0, y0) to (x1, y1), so those two corners appear
  // twice.
  DrawVertex v[6] = {{x0, y0, r, g, b, a}, {x1, y0, r, g, b, a}, {x1, y1, r, g, b, a},
                     {x0, y0, r, g, b, a}, {x1, y1, r, g, b, a}, {x0, y1, r, g, b, a}};
  list.AddTriangles(v, 6);
}

DrawText Text(std::string s, float x, float y, TextAlign align = TextAlign::Center, int size = 48) {
  return DrawText{std::move(s), x, y, size, 255, 255, 255, 255, align, false};
}

// A red triangle over the top-left, a half-transparent blue square across its edge, a text.
DrawList SceneList() {
  DrawList list = EmptyList();
  // The slanted edge follows x + y = 700. So (320, 320) lies in both the triangle and the square,
  // (150, 150) in the triangle only and (650, 650) in the square only.
  DrawVertex tri[3] = {
      {100, 100, 255, 0, 0, 255}, {600, 100, 255, 0, 0, 255}, {100, 600, 255, 0, 0, 255}};
  list.AddTriangles(tri, 3);
  AddQuad(list, 300, 300, 700, 700, 0, 0, 255, 128);
  // Keep this the last command and the only text: BadCommandsWarnOnceAndDrawTheRest spoils
  // commands.back() and texts[0].
  list.AddText(Text("Starpaw", 360, 1000));
  return list;
}

struct OffscreenTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    // The sink gets a view, so each line is copied into a string that outlives the call.
    out =
        OffscreenRenderer::Create(error, [this](std::string_view l) { warnings.emplace_back(l); });
    ASSERT_TRUE(out) << error;
  }
  // Bounding box of the pixels that differ from the clear colour.
  struct Box {
    // Starts inside out, so the first ink pixel sets all four sides. Without ink maxX stays -1,
    // which tests can check for.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  };
  Box InkBox() const {
    Box b;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (!IsClear(At(*out, x, y))) {
          b.minX = std::min(b.minX, x);
          b.maxX = std::max(b.maxX, x);
          b.minY = std::min(b.minY, y);
          b.maxY = std::max(b.maxY, y);
        }
    return b;
  }
  std::vector<uint8_t> Bytes() const {
    const SDL_Surface& s = out->Surface();
    auto* p = static_cast<const uint8_t*>(s.pixels);
    // Copies whole rows including any padding, so the bytes survive later draws to the same
    // surface.
    return {p, p + static_cast<size_t>(s.pitch) * s.h};
  }
  fs::path TempDir() {
    // Named after the running test, so tests do not share files, and emptied first so leftovers of
    // an earlier run cannot affect the result.
    fs::path dir = fs::path(::testing::TempDir()) /
                   ("offscreen_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }

  std::unique_ptr<OffscreenRenderer> out;
  std::vector<std::string> warnings;
};

TEST_F(OffscreenTest, DrawsShapesWithBlendingAndText) {
  out->Draw(SceneList());
  ExpectNear(At(*out, 50, 50), {10, 20, 30}, 0, "outside everything");
  ExpectNear(At(*out, 150, 150), {255, 0, 0}, 0, "triangle only");
  // Blue at alpha 128 leaves red 255 * 127 / 255 = 127 and adds 128 of blue.
  ExpectNear(At(*out, 320, 320), {127, 0, 128}, 2, "square over triangle");
  // The same blend over {10, 20, 30}: 10 and 20 roughly halve to 5 and 10, and 30 becomes 15 plus
  // 128, or 143.
  ExpectNear(At(*out, 650, 650), {5, 10, 143}, 2, "square over the clear colour");

  bool textInk = false, strayInk = false;
  // The triangle ends at y = 600 and the square at 700, so ink from here down can come only from
  // the text.
  for (int y = 700; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      bool ink = !IsClear(At(*out, x, y));
      bool inLine = y > 1000 - 30 && y < 1000 + 30 && x > 360 - 120 && x < 360 + 120;
      (inLine ? textInk : strayInk) |= ink;
    }
  EXPECT_TRUE(textInk);
  EXPECT_FALSE(strayInk);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(OffscreenTest, PlacesTextByAlignmentAroundTheLineCentre) {
  struct Case {
    TextAlign align;
    const char* name;
  };
  for (Case c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "center"},
                 Case{TextAlign::Right, "right"}}) {
    DrawList list = EmptyList();
    list.AddText(Text("Wide Text", 360, 900, c.align));
    out->Draw(list);
    Box b = InkBox();
    // Fails when nothing was drawn; the box would then hold its starting values and the checks
    // below would mean nothing.
    ASSERT_GE(b.maxX, 0) << c.name;
    EXPECT_NEAR((b.minY + b.maxY) / 2.0, 900, 6) << c.name;
    EXPECT_GT(b.maxX - b.minX, 150) << c.name;
    switch (c.align) {
      case TextAlign::Left:
        EXPECT_GE(b.minX, 360) << c.name;
        // Allows a few blank pixels between the anchor and the first glyph's ink.
        EXPECT_LE(b.minX, 368) << c.name;
        break;
      case TextAlign::Center:
        EXPECT_NEAR((b.minX + b.maxX) / 2.0, 360, 4) << c.name;
        break;
      case TextAlign::Right:
        EXPECT_LE(b.maxX, 360) << c.name;
        EXPECT_GE(b.maxX, 352) << c.name;
        break;
    }
  }
}

TEST_F(OffscreenTest, TextTakesItsColourAndBoldIsWider) {
  DrawList list = EmptyList();
  DrawText t = Text("IIII", 360, 640, TextAlign::Center, 64);
  t.r = 0, t.g = 255, t.b = 0;
  list.AddText(t);
  out->Draw(list);
  Box regular = InkBox();
  // Pixels at glyph edges mix with the clear colour, so the greenest pixel stands for the solid
  // inside of a stroke.
  Rgb brightest{0, 0, 0};
  for (int y = regular.minY; y <= regular.maxY; ++y)
    for (int x = regular.minX; x <= regular.maxX; ++x)
      if (At(*out, x, y).g > brightest.g) brightest = At(*out, x, y);
  ExpectNear(brightest, {0, 255, 0}, 2, "glyph core");

  // Only the weight changes, so the wider box cannot come from other text, size or place.
  list.texts[0].bold = true;
  out->Draw(list);
  Box bold = InkBox();
  EXPECT_GT(bold.maxX - bold.minX, regular.maxX - regular.minX);
}

TEST_F(OffscreenTest, SameListGivesSameBytes) {
  out->Draw(SceneList());
  std::vector<uint8_t> first = Bytes();
  // A different frame in between, so equal bytes cannot simply be the first picture left standing.
  out->Draw(EmptyList());
  out->Draw(SceneList());
  EXPECT_EQ(first, Bytes());

  std::string error;
  // A second renderer has drawn nothing before, so equality also shows that the picture does not
  // depend on earlier frames.
  auto other = OffscreenRenderer::Create(error);
  ASSERT_TRUE(other) << error;
  other->Draw(SceneList());
  const SDL_Surface& s = other->Surface();
  auto* p = static_cast<const uint8_t*>(s.pixels);
  EXPECT_EQ(first, std::vector<uint8_t>(p, p + static_cast<size_t>(s.pitch) * s.h));
}

TEST_F(OffscreenTest, SavesAReadablePng) {
  fs::path file = TempDir() / "shot.png";
  out->Draw(SceneList());
  ASSERT_TRUE(out->SavePng(file.string()));

  std::ifstream in(file, std::ios::binary);
  char sig[8];
  ASSERT_TRUE(in.read(sig, 8));
  EXPECT_EQ(std::string(sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  int w = 0, h = 0, comp = 0;
  // The last argument asks for three channels whatever the file holds, which is why pixels are
  // indexed by 3 below.
  unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &comp, 3);
  ASSERT_NE(px, nullptr) << stbi_failure_reason();
  EXPECT_EQ(w, kScreenWidth);
  EXPECT_EQ(h, kScreenHeight);
  const unsigned char* red = px + (150 * w + 150) * 3;
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  EXPECT_EQ(red[2], 0);
  stbi_image_free(px);
}

TEST_F(OffscreenTest, UnwritablePngPathFailsAndLeavesNoFile) {
  fs::path dir = TempDir();
  // A plain file standing where a directory is needed makes the path fail for every user, even one
  // whom file permissions would not stop.
  std::ofstream(dir / "plain-file") << "x";
  fs::path file = dir / "plain-file" / "shot.png";
  out->Draw(SceneList());
  EXPECT_FALSE(out->SavePng(file.string()));
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
}

TEST_F(OffscreenTest, TextCacheKeepsStaticTextAndStaysBounded) {
  DrawList list = EmptyList();
  list.AddText(Text("Level 1", 360, 100));
  for (int i = 0; i < 300; ++i) out->Draw(list);
  // 300 frames with the same text render it once; the other 299 reuse the cached one.
  EXPECT_EQ(out->Drawer().TextsRendered(), 1u);
  EXPECT_EQ(out->Drawer().CachedTexts(), 1u);

  // A counter that changes every frame.
  for (int i = 0; i < 1000; ++i) {
    list.texts[0].text = std::to_string(i);
    out->Draw(list);
  }
  // Each frame brings one new text, so the cache may hold the current one plus those still within
  // the idle limit.
  EXPECT_LE(out->Drawer().CachedTexts(), SdlDrawer::kTextIdleFrames + 1);

  // Texts that are no longer drawn are let go.
  for (uint64_t i = 0; i <= SdlDrawer::kTextIdleFrames + 1; ++i) out->Draw(EmptyList());
  EXPECT_EQ(out->Drawer().CachedTexts(), 0u);

  // Many texts in one frame: still capped.
  DrawList many = EmptyList();
  for (size_t i = 0; i < SdlDrawer::kMaxCachedTexts + 50; ++i)
    many.AddText(Text(std::to_string(i), 360, 640, TextAlign::Center, 12));
  out->Draw(many);
  EXPECT_LE(out->Drawer().CachedTexts(), SdlDrawer::kMaxCachedTexts);
}

TEST_F(OffscreenTest, BadCommandsWarnOnceAndDrawTheRest) {
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas below capture nothing.
    void (*spoil)(DrawList&);
    const char* warning;
  };
  const Case cases[] = {
      {"vertices past the end", [](DrawList& l) { l.commands[0].count += 3; }, "triangle command"},
      {"partial triangle", [](DrawList& l) { l.commands[0].count -= 1; }, "triangle command"},
      {"text past the end", [](DrawList& l) { l.commands.back().text = 9; }, "text command 9"},
      {"zero text size", [](DrawList& l) { l.texts[0].pixelSize = 0; }, "size must be"},
      {"huge text size", [](DrawList& l) { l.texts[0].pixelSize = 1 << 20; }, "size must be"},
  };
  for (const Case& c : cases) {
    // Called again for a new renderer per case, so a warning given in one case cannot silence the
    // same one in the next.
    SetUp();
    warnings.clear();
    DrawList list = SceneList();
    c.spoil(list);
    // Three frames with the same fault must give a single warning, not three.
    for (int i = 0; i < 3; ++i) out->Draw(list);
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.name << ": " << warnings[0];
    ExpectNear(At(*out, 50, 50), {10, 20, 30}, 0, c.name);
  }
}

}  // namespace
}  // namespace sp
