// Every refusal of a command line, and a start-up with no display, is a short message on stderr
// naming the option or the cause, and a non-zero exit status.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <thread>

#include "platform/store/sqlite_store.h"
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
       2,
       "error: --script: File does not exist: {}/none.session"},
      {{"--headless", "--script", "{}"}, 2, "error: --script: File is actually a directory: {}"},
      {{"--headless", "--script", "{}/bad.session"}, 2, "error line 2: unknown command \"jump\""},
      {{"--level", "0"}, 2, "error: --level: Value 0 not in range 1 to 100000"},
      {{"--pack", "{}/none.json"}, 2, "error: --pack: File does not exist: {}/none.json"},
      {{"--ads", "maybe"}, 2, "error: --ads: maybe not in {fill,nofill}"},
      {{"--reward", "lost"}, 2, "error: --reward: lost not in {finished,skipped,failed}"},
      {{"--seed", "abc"}, 2, "error: Could not convert: --seed = abc"},
      {{"--seed", "-1"}, 2, "error: --seed: -1 is negative, not a number from 0 up"},
      {{"--frobnicate"}, 2, "error: The following argument was not expected: --frobnicate"},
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
    // One line, one status: CLI11's own way was a second line and an exit code per fault (105
    // for most), and --seed -1 was taken as the largest seed.
    EXPECT_EQ(lines.size(), 1u) << r.err;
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
                                      "data/progress.db", "fifo.session", "good.session"}));
}

// True once some process holds an flock on the file `path` names (read from /proc/locks).
bool FileLockedByAnother(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(st.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos)
      return true;
  return false;
}

// Two copies of the game, the first taking a rewarded video (+25), the second started through
// another name of the same store while the first runs: the second is refused in one line every
// time, and the first's reward is kept. The lock once had a file of its own beside the store,
// so every case but the first let the second copy run, and two rewards left 175 coins, not 200.
TEST_F(CliFaults, ASecondCopyIsRefusedThroughEveryName) {
  const std::string data = dir_ + "/data", path = data + "/progress.db";
  std::ofstream(dir_ + "/reward.session") << "frames 30\ntap btnShop\nframes 60\n"
                                             "tap btnRewardCoin\nwait 6\nexpect store Hint 175\n"
                                             "frames 2400\n";
  struct Case {
    const char* name;
    std::function<std::string()> second;  // makes the second copy's name, the first running
    bool fullDisk = false;
  };
  const Case cases[] = {
      {"the same path", [&] { return path; }},
      {"a relative path", [&] { return fs::relative(path, fs::current_path()).string(); }},
      {"a symbolic link",
       [&] {
         fs::create_symlink(path, data + "/link.db");
         return data + "/link.db";
       }},
      {"a hard link",
       [&] {
         fs::create_hard_link(path, data + "/hard.db");
         return data + "/hard.db";
       }},
      {"a lock file replaced",
       [&] {
         std::ofstream(path + ".lock") << "";
         fs::remove(path + ".lock");
         std::ofstream(path + ".lock") << "";
         return path;
       }},
      {"a lock file that is a symbolic link",
       [&] {
         fs::create_symlink(data + "/elsewhere", path + ".lock");
         return path;
       }},
      {"no inode left",
       [&] {
         // Once the first copy's store is open (its -wal made), every inode is taken.
         for (int k = 0; k < 2000 && !fs::exists(path + "-wal"); ++k) usleep(5000);
         for (int k = 0; std::ofstream(data + "/filler" + std::to_string(k)).good(); ++k) {
         }
         return path;
       },
       true},
  };
  int refused = 0, ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    fs::create_directories(data);
    bool mounted = false;
    if (c.fullDisk) {
      mounted = geteuid() == 0 &&
                std::system(("mount -t tmpfs -o size=4m,nr_inodes=32 none " + data).c_str()) == 0;
      if (!mounted) {
        std::cout << "skipped: cannot mount a small tmpfs here (needs root)\n";
        continue;
      }
    }
    ++ran;
    const std::vector<std::string> first = {STARPAW_BINARY,           "--headless", "--script",
                                            dir_ + "/reward.session", "--store",    path};
    ProgramResult firstRun;
    std::thread running([&] { firstRun = RunProgram(first); });
    for (int k = 0; k < 2000 && !FileLockedByAnother(path); ++k) usleep(5000);
    EXPECT_TRUE(FileLockedByAnother(path));
    const std::string name = c.second();
    ProgramResult second = RunProgram(
        {STARPAW_BINARY, "--headless", "--script", dir_ + "/reward.session", "--store", name});
    running.join();
    EXPECT_EQ(second.status, 1) << second.err;
    EXPECT_EQ(Lines(second.err), std::vector<std::string>{
                                     "error: the game is already running with the store " + name});
    refused += second.status == 1;
    EXPECT_EQ(firstRun.status, 0) << firstRun.err;
    if (mounted) {
      for (auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().starts_with("filler")) fs::remove(entry.path());
    }
    ProgramResult check = RunProgram({STARPAW_BINARY, "--headless", "--script",
                                      dir_ + "/good.session", "--store", path, "--seed", "1"});
    EXPECT_EQ(check.status, 0) << check.err;
    Log log;
    EXPECT_EQ(SqliteStore::Open(path, log)->Read("Hint"), 175);  // the first copy's reward kept
    if (mounted) (void)!std::system(("umount " + data).c_str());
  }
  std::cout << "second copies refused: " << refused << " of " << ran << "\n";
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
