// A missing or broken file in content/ stops start-up before anything is shown: exit status 2 and
// one line on stderr naming the file and what is wrong with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/faults/run_program.h"

namespace sp {
namespace {

namespace fs = std::filesystem;

// Binary mode hands the bytes over unchanged. A file that cannot be opened gives an empty string,
// with no error raised here.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The old contents are replaced whole. The stream is a temporary, so it is flushed and closed when
// the statement ends, before a later step or the started program reads the file.
void Write(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// Rewrites a JSON file of the content through `edit`.
void EditJson(const fs::path& p, const std::function<void(nlohmann::ordered_json&)>& edit) {
  // The ordered variant keeps the keys in file order, so `edit` is the only change of content.
  // Text that does not parse throws, which fails the test.
  auto doc = nlohmann::ordered_json::parse(Read(p));
  edit(doc);
  Write(p, doc.dump(1));
}

// Each case damages a fresh copy of the content folder, runs the real program on it headless, and
// compares exit status, both output streams and the absence of a store.
TEST(ContentFaults, StartUpStopsWithOneLineNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& content)> fault;
    std::string message;  // "{}" stands for the content folder
    bool whole = true;    // false: the line starts with `message`
  };
  // Columns count from 1: the cut-off text {"Loading": with its trailing space is 12 characters,
  // so the parser reports column 13, where the value should begin.
  const Case cases[] = {
      {"settings missing", [](auto& c) { fs::remove(c / "settings.json"); },
       "{}/settings.json: cannot open: No such file or directory"},
      {"settings not JSON", [](auto& c) { Write(c / "settings.json", "{\"Loading\": "); },
       "settings.json: not JSON (syntax error at line 1, column 13)"},
      {"settings field missing",
       [](auto& c) {
         EditJson(c / "settings.json", [](auto& d) { d["Star_Fly"].erase("poolSize"); });
       },
       "settings.json: Star_Fly.poolSize: missing"},
      {"settings section missing",
       [](auto& c) { EditJson(c / "settings.json", [](auto& d) { d.erase("ManagerShop"); }); },
       "settings.json: ManagerShop: missing section"},
      {"settings number out of range",
       [](auto& c) {
         // Zero is the nearest value below the accepted range 1..1000, so this tests the lower
         // bound itself.
         EditJson(c / "settings.json", [](auto& d) { d["Star_Fly"]["poolSize"] = 0; });
       },
       "settings.json: Star_Fly.poolSize: 0 is outside 1..1000"},
      {"settings empty text",
       [](auto& c) { EditJson(c / "settings.json", [](auto& d) { d["FBAPI"]["linkADR"] = ""; }); },
       "settings.json: FBAPI.linkADR: \"\" is not a non-empty text"},
      {"dcontrol missing", [](auto& c) { fs::remove(c / "dcontrol.json"); },
       "{}/dcontrol.json: cannot open: No such file or directory"},
      {"dcontrol not JSON", [](auto& c) { Write(c / "dcontrol.json", "reset = true\n"); },
       "{}/dcontrol.json: not JSON (syntax error at line 1, column 1)"},
      {"dcontrol switch not a flag",
       [](auto& c) { Write(c / "dcontrol.json", R"({"reset": "yes"})"); },
       "{}/dcontrol.json: reset: \"yes\" is not true or false"},
      {"main pack missing", [](auto& c) { fs::remove(c / "levels/main.json"); },
       "{}/levels/main.json: cannot open: No such file or directory"},
      {"main pack cut short",
       [](auto& c) {
         std::string text = Read(c / "levels/main.json");
         // Cuts at the first line break at or after offset 200, leaving the JSON unclosed. The
         // line the parser stops at depends on the pack's text, so this case compares only the
         // start of the message.
         Write(c / "levels/main.json", text.substr(0, text.find('\n', 200)));
       },
       "{}/levels/main.json: not JSON (syntax error at line ", false},
      {"main pack list missing",
       [](auto& c) {
         EditJson(c / "levels/main.json", [](auto& d) { d.erase("list_Camera_Size"); });
       },
       "{}/levels/main.json: list_Camera_Size is missing"},
      {"content folder missing", [](auto& c) { fs::remove_all(c); },
       "{}/settings.json: cannot open: No such file or directory"},
  };
  // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
  // buffer.
  std::string root = ::testing::TempDir() + "starpaw-content-XXXXXX";
  ASSERT_NE(mkdtemp(root.data()), nullptr);
  const fs::path content = fs::path(root) / "content", script = fs::path(root) / "run.session";
  // A valid script leaves the damaged content as the only reason for the run to fail.
  Write(script, "frames 1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from a new copy keeps one case's damage out of the next. On the first pass there is
    // no folder yet, and remove_all accepts that.
    fs::remove_all(content);
    fs::copy(STARPAW_CONTENT_DIR, content, fs::copy_options::recursive);
    c.fault(content);
    ProgramResult r = RunProgram({STARPAW_BINARY, "--headless", "--script", script.string(),
                                  "--content", content.string(), "--store", root + "/progress.db"});
    std::string want = "error: " + c.message;
    // Replaces the first "{}" only, which is enough as no message holds two; those without one
    // stay as written.
    if (size_t at = want.find("{}"); at != std::string::npos) want.replace(at, 2, content.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    auto lines = Lines(r.err);
    // An assertion rather than an expectation, because lines[0] below needs a line to exist.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    if (c.whole) {
      EXPECT_EQ(lines[0], want);
    } else {
      EXPECT_TRUE(lines[0].starts_with(want)) << lines[0];
    }
    // Nothing was started: no store was made.
    EXPECT_FALSE(fs::exists(root + "/progress.db"));
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace sp
