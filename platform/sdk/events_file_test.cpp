#include "platform/sdk/events_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdk/sdk_test_support.h"

namespace sp {
namespace {

TEST(EventsFile, AppendsLinesToAFileOnlyThePlayerReads) {
  sdktest::TempFolder dir;
  // The folders in this path do not exist yet; the first Append has to make them.
  const std::string path = dir / "data/starpaw/events.jsonl";
  Log log;
  LogCapture capture(log);
  {
    EventsFile events(path, log);
    EXPECT_TRUE(events.Append(R"({"event":"a"})"));
    EXPECT_EQ(sdktest::ReadFile(path), "{\"event\":\"a\"}\n");  // on disk before the next line
  }
  // The first EventsFile was closed at the end of its scope, so this one opens an existing file
  // and must add to it.
  EventsFile again(path, log);
  EXPECT_TRUE(again.Append(R"({"event":"b"})"));
  EXPECT_EQ(sdktest::ReadFile(path), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(capture.lines.empty());
}

TEST(EventsFile, AFailedWriteWarnsOnceAndTheGameGoesOn) {
  struct Case {
    std::string path;
    std::string warning;
  };
  sdktest::TempFolder dir;
  const Case cases[] = {
      {"/dev/full",
       "events: /dev/full: a device, not a regular file; analytics events are not being saved"},
      {dir / "",
       "events: " + (dir / "") + ": Is a directory; analytics events are not being saved"},
  };
  for (const Case& c : cases) {
    Log log;
    LogCapture capture(log);
    EventsFile events(c.path, log);
    EXPECT_FALSE(events.Append("{}"));
    EXPECT_FALSE(events.Append("{}"));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{c.warning})) << c.path;
  }
}

// At the size limit the file becomes `.1` (the older `.1` goes) and a new one begins: two files
// at most, each within the limit, the latest lines kept.
TEST(EventsFile, RotatesAtTheSizeLimitKeepingOneOldFile) {
  sdktest::TempFolder dir;
  const std::string path = dir / "events.jsonl";
  Log log;
  LogCapture capture(log);
  auto line = [](int k) { return "{\"event\":\"e" + std::to_string(k) + "\"}"; };  // 14 bytes + \n
  {
    // Three lines of 15 bytes fill the limit of 45 exactly, and reaching it does not rotate the
    // file.
    EventsFile events(path, log, 45);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(events.Append(line(k)));
  }
  EXPECT_EQ(sdktest::ReadFile(path), line(0) + "\n" + line(1) + "\n" + line(2) + "\n");
  EventsFile events(path, log, 45);  // a later run goes on from the file's size
  for (int k = 3; k < 8; ++k) EXPECT_TRUE(events.Append(line(k)));
  EXPECT_EQ(sdktest::ReadFile(path + ".1"), line(3) + "\n" + line(4) + "\n" + line(5) + "\n");
  EXPECT_EQ(sdktest::ReadFile(path), line(6) + "\n" + line(7) + "\n");
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir / ""))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
  struct stat st {};
  ASSERT_EQ(stat((path + ".1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(capture.lines.empty());
}

// Only a regular file takes the lines: a link is not followed, a FIFO is not waited on (with no
// reader, open would block the game's first frame; with one, the lines would go to it), and each
// gets one warning while the run goes on without events.
TEST(EventsFile, OnlyARegularFileIsOpened) {
  struct Case {
    const char* name;
    const char* kind;
  };
  const Case cases[] = {
      {"link to a file", "a symbolic link"},
      {"dangling link", "a symbolic link"},
      {"FIFO, no reader", "a FIFO"},
      {"FIFO, a reader", "a FIFO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdktest::TempFolder dir;
    const std::string path = dir / "events.jsonl", target = dir / "letter.txt";
    const std::string name = c.name;
    { std::ofstream(target) << "dear player\n"; }
    int reader = -1;
    int made = 0;
    if (name == "link to a file") made = symlink(target.c_str(), path.c_str());
    if (name == "dangling link") made = symlink((dir / "none").c_str(), path.c_str());
    if (name.starts_with("FIFO")) made = mkfifo(path.c_str(), 0600);
    ASSERT_EQ(made, 0);
    if (name == "FIFO, a reader") reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    Log log;
    LogCapture capture(log);
    {
      EventsFile events(path, log);
      EXPECT_FALSE(events.Append("{}"));
      EXPECT_FALSE(events.Append("{}"));
    }
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"events: " + path + ": " + c.kind +
                                                         ", not a regular file; analytics events "
                                                         "are not being saved"}));
    EXPECT_EQ(sdktest::ReadFile(target), "dear player\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "none"));
    if (reader >= 0) {
      char byte;
      EXPECT_EQ(read(reader, &byte, 1), 0);  // nothing reached the FIFO
      close(reader);
    }
  }
}

TEST(EventsFile, NoPathKeepsNothing) {
  Log log;
  LogCapture capture(log);
  EventsFile events("", log);
  // False without a warning: an empty path is a choice, not a failure.
  EXPECT_FALSE(events.Append("{}"));
  EXPECT_TRUE(capture.lines.empty());
}

}  // namespace
}  // namespace sp
