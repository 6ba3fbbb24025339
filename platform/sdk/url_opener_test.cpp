/*
 * Tests the link check, the process handling and the openers. Each XdgUrlOpener here gets a
 * spawner of the test's own, which either starts nothing or runs a small command in place of
 * xdg-open, so no browser opens. Tests with real children poll Reap as the game's frames would,
 * and LogCapture shows which warnings were written.
 */
#include "platform/sdk/url_opener.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace sp {
namespace {

TEST(UrlOpener, OnlyWebLinksPass) {
  struct Case {
    std::string url;
    bool ok;
  };
  // The refused links cover a missing or foreign scheme, a missing host, text before the scheme,
  // spaces and control characters, and a length over the limit of 2048.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=com.starpaw.game", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/a#b", true},
      {"https://x.test/?q=$(touch%20y)&a=1;b|c", true},  // harmless: never seen by a shell
      {"", false},
      {"example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://a b.com", false},
      {"https://a.com/\nx", false},
      {"https://a.com/\x7f", false},
      {"https://a.com/" + std::string(3000, 'a'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.ok) << c.url;
}

TEST(UrlOpener, RunsXdgOpenWithTheLinkAsOneArgument) {
  Log log;
  LogCapture capture(log);
  std::vector<std::vector<std::string>> spawned;
  // The spawner only notes its arguments, which lets the test check that the shell characters in
  // the link arrive unchanged inside one argument.
  XdgUrlOpener opener(log, [&](const std::vector<std::string>& argv, std::string*) {
    spawned.push_back(argv);
    return 999999;  // no such child: reaping forgets it
  });
  const std::string link = "https://x.test/?q=$(touch%20y)&a=1;b";
  EXPECT_TRUE(opener.Open(link));
  // Refused before the spawner is reached, so the count below stays at one.
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", link}));
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::string>{
                "url: refusing to open \"file:///etc/passwd\": not an http(s) link"}));
  opener.Reap();
  EXPECT_EQ(opener.Running(), 0u);
}

TEST(UrlOpener, AHandlerThatCannotStartIsOneWarning) {
  Log log;
  LogCapture capture(log);
  XdgUrlOpener opener(log, [](const std::vector<std::string>&, std::string* error) {
    *error = "No such file or directory";
    return -1;
  });
  EXPECT_FALSE(opener.Open("https://example.com"));
  EXPECT_EQ(capture.Texts(),
            (std::vector<std::string>{"url: cannot run xdg-open: No such file or directory"}));
}

TEST(UrlOpener, FinishedHandlersAreReapedWithoutWaiting) {
  Log log;
  // The arguments from Open are ignored and "true" runs instead, a real child that ends at once
  // with status 0.
  XdgUrlOpener opener(log, [](const std::vector<std::string>&, std::string* error) {
    return SpawnProgram({"true"}, error);
  });
  ASSERT_TRUE(opener.Open("https://example.com"));
  EXPECT_EQ(opener.Running(), 1u);
  // Up to 500 rounds of 10 ms give the child about five seconds to end; the loop stops as soon as
  // it has been reaped.
  for (int k = 0; k < 500 && opener.Running() > 0; ++k) {
    usleep(10'000);
    opener.Reap();
  }
  EXPECT_EQ(opener.Running(), 0u);
  errno = 0;
  // Asks about any child of the test process, so a child left behind by another test in the same
  // run would make this fail too.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);  // no child left, zombie or not
  EXPECT_EQ(errno, ECHILD);
}

// A handler that fails (xdg-open finds no browser) or cannot start tells the game once each
// time, with one warning; one that succeeds does not.
TEST(UrlOpener, NoBrowserIsReportedOnce) {
  // One case for each way a handler can end: success, a failing exit status, death by a signal,
  // and a program that never starts. The last fails inside Open, the others are found by Reap.
  struct Case {
    std::vector<std::string> handler;
    int failures;
    std::string warning;
  } cases[] = {
      {{"true"}, 0, ""},
      {{"sh", "-c", "exit 3"}, 1, "url: xdg-open found no browser (exit status 3)"},
      {{"sh", "-c", "kill -9 $$"}, 1, "url: xdg-open was stopped by signal 9"},
      {{"starpaw-no-such-program"}, 1, "url: cannot run xdg-open: No such file or directory"},
  };
  for (const Case& c : cases) {
    Log log;
    LogCapture capture(log);
    int failures = 0;
    XdgUrlOpener opener(
        log,
        [&](const std::vector<std::string>&, std::string* error) {
          // Going through SpawnProgram gives real exit statuses and the system's own error text,
          // which the expected warnings quote.
          return SpawnProgram(c.handler, error);
        },
        [&] { ++failures; });
    // The result is not checked, because it differs between the cases: false for the missing
    // program, true for the rest.
    opener.Open("https://example.com");
    for (int k = 0; k < 500 && opener.Running() > 0; ++k) {
      usleep(10'000);
      opener.Reap();
    }
    // One more pass after the child is gone shows that a failure already reported is not counted
    // again.
    opener.Reap();
    EXPECT_EQ(failures, c.failures) << c.handler.back();
    EXPECT_EQ(capture.Texts(),
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning})
        << c.handler.back();
  }
}

// What the handler prints goes nowhere: not to the game's output or errors.
TEST(UrlOpener, TheHandlersOutputIsNotTheGames) {
  // The capture redirects the process's own output descriptors, which a child would inherit, so
  // anything the handler printed there would show up in the captured text.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  std::string error;
  int pid = SpawnProgram({"sh", "-c", "echo to-stdout; echo to-stderr >&2"}, &error);
  ASSERT_GT(pid, 0) << error;
  // Waits for the child to end, so that its output would have been written before the captures are
  // read.
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(UrlOpener, SpawningAMissingProgramFails) {
  std::string error;
  // The failure has to come back from the spawn call itself, not later as the exit status of a
  // child.
  EXPECT_EQ(SpawnProgram({"starpaw-no-such-program"}, &error), -1);
  EXPECT_FALSE(error.empty());
}

TEST(UrlOpener, ListAndRecordingOpenersStartNoProcess) {
  Log log;
  LogCapture capture(log);
  ListUrlOpener list(log);
  SdkRecorder recorder;
  RecordingUrlOpener opener(list, recorder);
  EXPECT_TRUE(opener.Open("https://example.com/rate"));
  EXPECT_FALSE(opener.Open("mailto:someone@example.com"));
  EXPECT_EQ(list.opened, (std::vector<std::string>{"https://example.com/rate"}));
  // The refused link is recorded too, because the recording opener notes each call before it
  // passes the link on; the list keeps only the accepted one.
  EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"sdk url.open https://example.com/rate",
                                                       "sdk url.open mailto:someone@example.com"}));
  // The single line is the warning for the refused mailto link.
  EXPECT_EQ(capture.lines.size(), 1u);
}

}  // namespace
}  // namespace sp
