// Every refusal of a command line, and a start-up with no display, is a short message on stderr
// naming the option or the cause, and a non-zero exit status.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/store/store_lock.h"
#include "tests/faults/run_program.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

class CliFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string root = ::testing::TempDir() + "starpaw-cli-XXXXXX";
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    dir_ = root;
    std::ofstream(dir_ + "/bad.session") << "frames 1\njump 3\n";
    std::ofstream(dir_ + "/good.session") << "frames 1\n";
    ASSERT_EQ(mkfifo((dir_ + "/fifo.session").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(CliFaults, EachBadCommandLineIsNamed) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string first;  // the first line on stderr; "{}" stands for the test's folder
  };
  const Case cases[] = {
      {{"--headless"}, 2, "error: --headless needs --script FILE"},
      {{"--headless", "--script", "{}/none.session"},
       105,
       "--script: File does not exist: {}/none.session"},
      {{"--headless", "--script", "{}"}, 105, "--script: File is actually a directory: {}"},
      {{"--headless", "--script", "{}/bad.session"}, 2, "error line 2: unknown command \"jump\""},
      {{"--level", "0"}, 105, "--level: Value 0 not in range 1 to 100000"},
      {{"--pack", "{}/none.json"}, 105, "--pack: File does not exist: {}/none.json"},
      {{"--ads", "maybe"}, 105, "--ads: maybe not in {fill,nofill}"},
      {{"--reward", "lost"}, 105, "--reward: lost not in {finished,skipped,failed}"},
      {{"--seed", "abc"}, 104, "Could not convert: --seed = abc"},
      {{"--frobnicate"}, 109, "The following argument was not expected: --frobnicate"},
      // A FIFO once blocked for ever, /dev/zero read until memory ran out.
      {{"--headless", "--script", "{}/fifo.session"},
       2,
       "error: {}/fifo.session: not a regular file"},
      {{"--headless", "--script", "/dev/zero"}, 2, "error: /dev/zero: not a regular file"},
      {{"--headless", "--script", "{}/good.session", "--pack", "/dev/zero"},
       2,
       "error: /dev/zero: cannot read: a device, not a regular file"},
      {{"--headless", "--script", "{}/good.session", "--pack", "{}/fifo.session"},
       2,
       "error: {}/fifo.session: cannot read: a FIFO, not a regular file"},
  };
  auto fill = [this](std::string s) {
    for (size_t at; (at = s.find("{}")) != std::string::npos;) s.replace(at, 2, dir_);
    return s;
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {STARPAW_BINARY};
    for (auto& a : c.args) argv.push_back(fill(a));
    argv.insert(argv.end(), {"--store", dir_ + "/progress.db"});
    SCOPED_TRACE(argv[1]);
    ProgramResult r = RunProgram(argv);
    EXPECT_EQ(r.status, c.status);
    auto lines = Lines(r.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], fill(c.first));
    // At most CLI11's pointer to --help follows.
    EXPECT_LE(lines.size(), 2u) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A second copy on a store in use, or a store path naming a folder, is refused in one line
// before anything is opened or written.
TEST_F(CliFaults, StoreInUseOrNotAFileIsRefused) {
  const std::string data = dir_ + "/data", path = data + "/progress.db";
  fs::create_directory(data);
  std::string refusal;
  auto held = StoreLock::Take(path, refusal);  // the first copy, still running
  ASSERT_TRUE(held && held->held()) << refusal;
  fs::create_directory(dir_ + "/Documents");
  std::ofstream(dir_ + "/Documents/letter.txt") << "dear player";
  struct Case {
    std::string store, line;
  };
  const Case cases[] = {
      {path, "error: the game is already running with the store " + path},
      {dir_ + "/Documents", "error: " + dir_ + "/Documents is a directory, not a progress file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    ProgramResult r = RunProgram(
        {STARPAW_BINARY, "--headless", "--script", dir_ + "/good.session", "--store", c.store});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err), std::vector<std::string>{c.line});
    EXPECT_EQ(r.out, "");
  }
  std::vector<std::string> names;
  for (auto& entry : fs::recursive_directory_iterator(dir_))
    names.push_back(fs::relative(entry.path(), dir_).string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"Documents", "Documents/letter.txt", "bad.session", "data",
                                      "data/progress.db.lock", "fifo.session", "good.session"}));
}

// With no display the game says so and stops; with no sound device it plays on without sound.
TEST_F(CliFaults, NoDisplayAndNoSoundDevice) {
  ProgramResult r =
      RunProgram({STARPAW_BINARY, "--store", dir_ + "/progress.db", "--frames", "1"},
                 {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", "ALSOFT_DRIVERS=none"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(Lines(r.err),
            (std::vector<std::string>{
                "log warning: audio: no output device could be opened; playing without sound",
                "error: cannot start SDL video: x11 not available"}));
}

}  // namespace
}  // namespace sp
