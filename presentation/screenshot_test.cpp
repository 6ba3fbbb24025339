/*
 * Runs both screenshot components against a fake capture service, so that the requested paths and
 * logged warnings can be checked without a window. Folder creation is real and happens under a
 * temporary directory, which each test that uses one clears before it starts and removes at its
 * end.
 */
#include "presentation/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "presentation/screen_capture.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Records each requested path, even when told to fail, and writes no file.
struct FakeCapture : ScreenCapture {
  std::vector<std::string> paths;
  bool ok = true;
  bool SavePng(const std::string& path) override {
    paths.push_back(path);
    return ok;
  }
};

// A fresh folder for one test under the system's temporary directory.
fs::path TempDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("starpaw_presentation_" + name);
  fs::remove_all(p);
  return p;
}

TEST(Screenshot, NamesPadTheFrameToFourDigits) {
  struct Case {
    int64_t frame;
    std::string path;
  };
  const Case cases[] = {{7, "ScreenshotFolder/0007 shot.png"},
                        {0, "ScreenshotFolder/0000 shot.png"},
                        {999, "ScreenshotFolder/0999 shot.png"},
                        {12345, "ScreenshotFolder/12345 shot.png"}};
  for (const Case& c : cases) EXPECT_EQ(ScreenshotPath("ScreenshotFolder", c.frame), c.path);
}

// Holds both components on one object, the second saving to a subfolder so that a path tells which
// of them asked for it. The engine is declared first because the log capture is built from its
// log.
struct Keys {
  Engine engine;
  LogCapture log{engine.log};
  FakeCapture capture;
  Cmh* big = nullptr;
  cmh* small = nullptr;
  explicit Keys(const fs::path& folder) {
    engine.Provide<ScreenCapture>(&capture);
    Object& o = engine.world.CreateRoot("Screenshots");
    big = &o.Add<Cmh>();
    big->folder = folder.string();
    small = &o.Add<cmh>();
    small->folder = (folder / "old").string();
  }
  void FrameAt(int64_t frame, bool space) {
    // Frame advances the counter before the components update, so it is set one lower: FrameAt(7)
    // stores 6 and the files are named 0007.
    engine.time().frameCount = frame - 1;
    InputSnapshot in;
    if (space) in.keysDown = {Key::Space};
    engine.Frame(1 / 60.f, in);
  }
};

TEST(Screenshot, SpaceSavesUnderTheFrameNumberAndTheFolderIsMadeOnTheFirstFrame) {
  fs::path dir = TempDir("keys");
  Keys k(dir);
  k.FrameAt(1, false);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_directory(dir / "old"));
  EXPECT_TRUE(k.capture.paths.empty());

  k.FrameAt(7, true);
  k.FrameAt(12345, true);
  const std::string a = dir.string(), b = (dir / "old").string();
  // The larger component was added first, so its path leads each pair.
  EXPECT_EQ(k.capture.paths,
            (std::vector<std::string>{a + "/0007 shot.png", b + "/0007 shot.png",
                                      a + "/12345 shot.png", b + "/12345 shot.png"}));
  EXPECT_TRUE(k.log.lines.empty());
  fs::remove_all(dir);
}

TEST(Screenshot, TwoCapturesInOneFrameWriteTheSameFile) {
  fs::path dir = TempDir("same");
  Keys k(dir);
  k.FrameAt(1, false);
  k.capture.paths.clear();
  // No frame runs between the two calls, so the counter stays at 41 and both ask for the same
  // name.
  k.engine.time().frameCount = 41;
  k.big->sC();
  EXPECT_TRUE(k.big->snap);
  k.big->sC();
  EXPECT_EQ(k.capture.paths, (std::vector<std::string>{dir.string() + "/0041 shot.png",
                                                       dir.string() + "/0041 shot.png"}));
  k.big->stop();
  EXPECT_FALSE(k.big->snap);
  fs::remove_all(dir);
}

TEST(Screenshot, FailuresAreLoggedOnce) {
  fs::path dir = TempDir("fail");
  fs::create_directories(dir);
  // A regular file standing where a parent folder is needed makes the folder's creation fail.
  std::ofstream(dir / "file") << "not a folder";
  Keys k(dir / "file" / "shots");
  k.small->folder = k.big->folder;
  k.FrameAt(1, false);
  k.FrameAt(2, false);
  ASSERT_EQ(k.log.lines.size(), 2u);  // one per component, on its first frame only
  EXPECT_EQ(k.log.lines[0].level, LogLevel::Warning);
  // Searching backwards from position 0 can match only a prefix, which leaves the system's own
  // reason out of the comparison.
  EXPECT_EQ(k.log.lines[0].text.rfind(
                "screenshots: cannot create the folder \"" + k.big->folder + "\"", 0),
            0u)
      << k.log.lines[0].text;

  k.log.lines.clear();
  k.capture.ok = false;
  k.big->sC();
  ASSERT_EQ(k.log.lines.size(), 1u);
  // The counter still stands at 2 from the last FrameAt, hence 0002.
  EXPECT_EQ(k.log.lines[0].text,
            "screenshots: cannot save \"" + k.big->folder + "/0002 shot.png\"");

  k.log.lines.clear();
  // With a null service the lookup finds nothing, which leads to the other warning.
  k.engine.Provide<ScreenCapture>(nullptr);
  k.big->sC();
  ASSERT_EQ(k.log.lines.size(), 1u);
  EXPECT_EQ(k.log.lines[0].text,
            "screenshots: no screen capture to save \"" + k.big->folder + "/0002 shot.png\"");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace sp
