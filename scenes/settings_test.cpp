#include "scenes/settings.h"

#include <gtest/gtest.h>

namespace sp {
namespace {

// The path is relative, so the test must run from the directory that holds content.
TEST(Settings, ShippedFileLoads) {
  std::string error;
  auto s = LoadSettings("content/settings.json", &error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->loading.targetFrameRate, 60);
}

TEST(Settings, FaultsNameFileAndField) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"[1]", "s.json: the top level is not an object"},
      // A fault of the text says where it is; a key given twice is refused, as in the packs.
      {"{", "s.json: not JSON (syntax error at line 1, column 2)"},
      {"{\n  \"Loading\": {\"targetFrameRate\" 60}\n}",
       "s.json: not JSON (syntax error at line 2, column 34)"},
      {"{\"Loading\": {\"targetFrameRate\": 1e400}}",
       "s.json: not JSON (the number 1e400 is too large, at line 1, column 33)"},
      {R"({"Loading": {"targetFrameRate": 60, "targetFrameRate": 30}})",
       "s.json: Loading: key \"targetFrameRate\" appears twice"},
      {R"({"Loading": {"targetFrameRate": 60}, "Loading": {}})",
       "s.json: key \"Loading\" appears twice"},
      {"{}", "s.json: Loading: missing section"},
      {R"({"Loading": {"targetFrameRate": "fast"}})",
       "s.json: Loading.targetFrameRate: \"fast\" is not a number"},
      {R"({"Loading": {"targetFrameRate": 0}})",
       "s.json: Loading.targetFrameRate: 0 is outside 1..1000"},
      {R"({"Loading": {"targetFrameRate": 59.5}})",
       "s.json: Loading.targetFrameRate: 59.5 is not a whole number"},
      // Deep input is refused before it is parsed, and a fault shows a short excerpt.
      {R"({"Loading": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
       "s.json: nested deeper than 32 levels (at line 1, column 44)"},
      {R"({"Loading": {"targetFrameRate": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}})",
       "s.json: Loading.targetFrameRate: \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa... is not a "
       "number"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSettings(c.text, "s.json", &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(LoadSettings("no/such/settings.json", &error));
  EXPECT_EQ(error, "no/such/settings.json: cannot open: No such file or directory");
  // A device is refused rather than read until memory runs out.
  EXPECT_FALSE(LoadSettings("/dev/zero", &error));
  EXPECT_EQ(error, "/dev/zero: cannot read: a device, not a regular file");
}

}  // namespace
}  // namespace sp
