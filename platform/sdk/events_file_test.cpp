#include "platform/sdk/events_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/sdk/sdk_test_support.h"

namespace sp {
namespace {

TEST(EventsFile, AppendsLinesToAFileOnlyThePlayerReads) {
  sdktest::TempFolder dir;
  const std::string path = dir / "data/starpaw/events.jsonl";
  Log log;
  LogCapture capture(log);
  {
    EventsFile events(path, log);
    EXPECT_TRUE(events.Append(R"({"event":"a"})"));
    EXPECT_EQ(sdktest::ReadFile(path), "{\"event\":\"a\"}\n");  // on disk before the next line
  }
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
       "events: /dev/full: No space left on device; analytics events are not being saved"},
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

TEST(EventsFile, NoPathKeepsNothing) {
  Log log;
  LogCapture capture(log);
  EventsFile events("", log);
  EXPECT_FALSE(events.Append("{}"));
  EXPECT_TRUE(capture.lines.empty());
}

}  // namespace
}  // namespace sp
