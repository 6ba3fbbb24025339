/*
 * Checks the script parser and the key names on scripts held in string literals, with no engine or
 * runner involved. Good scripts are checked field by field, down to the line number each command
 * keeps. Bad ones sit in a table whose messages are compared whole, so rewording an error in the
 * parser means changing the table as well.
 */
#include "platform/headless/session_script.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

TEST(SessionScript, ParsesEveryCommand) {
  std::string error;
  auto s = ParseSession(
      "# a comment\n"
      "frames 10\nwait 1.5\ntap btnPlayNow   # trailing comment\nswipe left\n"
      "drag 10 20 30 40 5\nkey back\nexpect shown objStart\nexpect hidden objWin\n"
      "expect text text_Star 12/80 # not a comment\nexpect store Hint 150\n"
      "expect log seconds 3\nprint store\nshot a.png\n",
      &error);
  // An ASSERT, not an EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 13u);
  EXPECT_EQ((*s)[2].name, "btnPlayNow");
  EXPECT_EQ((*s)[2].line, 4);
  EXPECT_EQ((*s)[4].x2, 30);
  // The '#' stays here because expect text keeps the rest of its line, while the one after the tap
  // is cut.
  EXPECT_EQ((*s)[8].text, "12/80 # not a comment");
  EXPECT_EQ((*s)[9].number, 150);
  EXPECT_EQ((*s)[10].text, "seconds 3");
}

TEST(SessionScript, MalformedLinesNameTheLine) {
  // The first case alone has its bad line second, which shows that the number follows the line.
  // Among the limits, 2147483648 is one more than INT_MAX, and 40000000 seconds would come to 2.4
  // billion frames.
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"frames 1\njump 3\n", "error line 2: unknown command \"jump\""},
      {"frames x\n", "error line 1: \"x\" is not a valid frame count"},
      {"frames -1\n", "error line 1: \"-1\" is not a valid frame count"},
      {"swipe sideways\n", "error line 1: swipe takes up, down, left or right"},
      {"drag 1 2 3\n", "error line 1: drag takes X1 Y1 X2 Y2 FRAMES"},
      {"expect store Hint lots\n", "error line 1: \"lots\" is not a 32-bit integer"},
      {"expect store Hint 99999999999\n", "error line 1: \"99999999999\" is not a 32-bit integer"},
      {"expect nothing\n", "error line 1: unknown expectation \"nothing\""},
      {"shot picture.jpg\n", "error line 1: shot takes one FILE.png"},
      {"print everything\n", "error line 1: print takes store, shown, sounds or events"},
      {"key escape\n",
       "error line 1: key takes back, space, up, down, left, right, tab, shift-tab or enter"},
      {"expect focus\n", "error line 1: expect focus takes one object name, or none"},
      {"expect scale Banner\n", "error line 1: expect scale takes NAME VALUE"},
      {"expect scale Banner big\n", "error line 1: \"big\" is not a number"},
      // Counts and points the runner could not play (found by fuzzing).
      {"frames 2147483648\n", "error line 1: \"2147483648\" is not a valid frame count"},
      {"wait 40000000\n", "error line 1: \"40000000\" is not a valid number of seconds"},
      {"drag 1 2 3 4 9999999999\n",
       "error line 1: \"9999999999\" is not a frame count of 1 or more"},
      {"drag 1e300 2 3 4 5\n", "error line 1: \"1e300\" is out of range"},
      // The script's control bytes are shown escaped, never sent to the terminal.
      {"\x1b[2Jclear\n", "error line 1: unknown command \"\\x1b[2Jclear\""},
      {"frames 1\x07\x7f\n", "error line 1: \"1\\x07\\x7f\" is not a valid frame count"},
      {"expect nothing\x1b]0;title\x07\n",
       "error line 1: unknown expectation \"nothing\\x1b]0;title\\x07\""},
  };
  for (auto& c : cases) {
    // Made anew for each case, so a message left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseSession(c.script, &error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

TEST(SessionScript, KeysByNameAndTheFocus) {
  std::string error;
  auto s = ParseSession("key tab\nkey shift-tab\nkey enter\nexpect focus btnPlayNow\n", &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 4u);
  // The parser takes any single word as the name; it has no objects to look it up in.
  EXPECT_EQ((*s)[3].kind, SessionCommand::Kind::ExpectFocus);
  EXPECT_EQ((*s)[3].name, "btnPlayNow");
  EXPECT_EQ(SessionKeyNamed("tab"), Key::Next);
  EXPECT_EQ(SessionKeyNamed("shift-tab"), Key::Previous);
  EXPECT_EQ(SessionKeyNamed("enter"), Key::Press);
  EXPECT_EQ(SessionKeyNamed("back"), Key::Back);
  // Key names are case-sensitive, so a capital letter makes the name unknown.
  EXPECT_EQ(SessionKeyNamed("Tab"), std::nullopt);
}

TEST(SessionScript, ScaleExpectationTakesANameAndANumber) {
  std::string error;
  auto s = ParseSession("expect scale Banner 0.5\n", &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 1u);
  EXPECT_EQ((*s)[0].kind, SessionCommand::Kind::ExpectScale);
  EXPECT_EQ((*s)[0].name, "Banner");
  // The value stays a double, with no trip through float as the drag points have.
  EXPECT_DOUBLE_EQ((*s)[0].number, 0.5);
}

// A line of vertical tabs or form feeds is blank, as it is to the word splitting (found by
// fuzzing).
TEST(SessionScript, EveryBlankLineIsSkipped) {
  std::string error;
  auto s = ParseSession("\v\nframes 1\n \f \r\n\ttap a\v\n", &error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 2u);
  EXPECT_EQ((*s)[0].line, 2);
  EXPECT_EQ((*s)[1].line, 4);
  EXPECT_EQ((*s)[1].name, "a");
}

}  // namespace
}  // namespace sp
