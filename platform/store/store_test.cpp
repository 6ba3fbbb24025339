#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>

#include "platform/store/memory_store.h"
#include "platform/store/sqlite_store.h"
#include "platform/store/store_fault_makers.h"
#include "platform/store/store_lock.h"

namespace sp {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int32_t>>;

// Runs SQL on a database file with a connection of its own.
void Sql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before it is freed, and the assertion waits until the connection is closed,
  // because a failing ASSERT returns at once.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the bytes are in the file when
  // the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, which the read-only test uses when there
// is no store yet.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

unsigned Mode(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// `path_` lies two directories below `root_`, and SetUp creates neither, so a plain Open has to
// make them. Tests that plant a file first create `dir_` themselves.
class StoreFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "starpaw-store-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ + "/data/starpaw";
    path_ = dir_ + "/progress.db";
  }
  void TearDown() override {
    // Some tests leave a directory without write permission, which would stop the removal. The
    // iterator descends into a directory only when it advances, after the body has given the owner
    // access.
    for (auto& entry : fs::recursive_directory_iterator(root_))
      if (entry.is_directory())
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  std::unique_ptr<SqliteStore> Open() { return SqliteStore::Open(path_, log_); }

  // Names in the store's folder that start with "progress.db.corrupt-".
  std::vector<std::string> Aside() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename();
      if (name.starts_with("progress.db.corrupt-")) names.push_back(name);
    }
    // In this order a moved file comes before its own "-shm" and "-wal", so callers can index the
    // result.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string root_, dir_, path_;
  Log log_;
  // Declared after `log_` because it is built from it; members are initialized in this order and
  // destroyed in reverse.
  LogCapture captured_{log_};
};

// The five operations behave alike in memory and on disk.
class StoreSemantics : public StoreFiles, public ::testing::WithParamInterface<bool> {
 protected:
  std::unique_ptr<Store> Make() {
    if (GetParam()) return Open();
    return std::make_unique<MemoryStore>();
  }
};

TEST_P(StoreSemantics, ReadWriteTestDeleteAll) {
  auto store = Make();
  EXPECT_EQ(store->Read("Hint"), 0);
  EXPECT_FALSE(store->Test("Hint"));

  // "Hint" is written twice and must end at 100, while "hint" is a key of its own. The two
  // extremes show that the full 32-bit range passes through unchanged.
  const Entries writes = {{"Hint", 150},          {"LevelN8", 0},         {"hint", -7},
                          {"TopStar", INT32_MAX}, {"Ratting", INT32_MIN}, {"Hint", 100}};
  for (auto& [key, value] : writes) {
    store->Write(key, value);
    store->Flush();
  }
  EXPECT_EQ(store->Read("Hint"), 100);
  EXPECT_EQ(store->Read("hint"), -7);   // keys are case-sensitive
  EXPECT_TRUE(store->Test("LevelN8"));  // a stored 0 is present
  EXPECT_EQ(store->Read("LevelN8"), 0);
  EXPECT_FALSE(store->Test("Music"));
  // Keys come back in byte order, not in the order written: capitals sort before small letters, so
  // "hint" is last.
  EXPECT_EQ(store->All(), (Entries{{"Hint", 100},
                                   {"LevelN8", 0},
                                   {"Ratting", INT32_MIN},
                                   {"TopStar", INT32_MAX},
                                   {"hint", -7}}));

  store->DeleteAll();
  EXPECT_TRUE(store->All().empty());
  EXPECT_FALSE(store->Test("Hint"));
  EXPECT_EQ(store->Read("Hint"), 0);
  // The store must stay usable after DeleteAll, and none of the old keys may come back with the
  // new one.
  store->Write("Music", 1);
  EXPECT_EQ(store->All(), (Entries{{"Music", 1}}));
  EXPECT_TRUE(captured_.lines.empty());
}

// Several keys in one write, and the changes of one event gathered before it: a key set twice
// keeps its last value, and reads see what is gathered over what is stored.
TEST_P(StoreSemantics, WriteAllAndGatheredChanges) {
  auto store = Make();
  store->Write("Hint", 150);
  const std::pair<std::string_view, int32_t> values[] = {{"LevelN8", 6}, {"GiftN8", 6}};
  store->WriteAll(values);
  store->WriteAll({});
  StoreChanges win;
  EXPECT_TRUE(win.empty());
  win.Set("Hint", win.Read(*store, "Hint") + 100);
  win.Set("TopStar", 5);
  win.Set("TopStar", win.Read(*store, "LevelN8"));
  EXPECT_EQ(store->Read("Hint"), 150);  // nothing written before the commit
  EXPECT_EQ(win.Read(*store, "Hint"), 250);
  win.Commit(*store);
  EXPECT_TRUE(win.empty());
  EXPECT_EQ(store->All(), (Entries{{"GiftN8", 6}, {"Hint", 250}, {"LevelN8", 6}, {"TopStar", 6}}));
  EXPECT_TRUE(captured_.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(MemoryAndSqlite, StoreSemantics, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST_F(StoreFiles, ValuesSurviveReopen) {
  {
    auto store = Open();
    ASSERT_TRUE(store->persistent());
    store->Write("Hint", 150);
    store->Write("LevelN8", 12);
    // The second value for "Hint" must replace the first on disk too. The end of the block closes
    // the store before the next one opens the file.
    store->Write("Hint", 100);
  }
  {
    auto store = Open();
    EXPECT_EQ(store->All(), (Entries{{"Hint", 100}, {"LevelN8", 12}}));
    // The delete and the write after it must reach the disk in this order: the next run sees only
    // "Sound", whose 0 counts as a stored value.
    store->DeleteAll();
    store->Write("Sound", 0);
  }
  EXPECT_EQ(Open()->All(), (Entries{{"Sound", 0}}));
  EXPECT_TRUE(captured_.lines.empty());
  EXPECT_TRUE(Aside().empty());
}

TEST_F(StoreFiles, PrivateModesWhateverTheUmask) {
  // With an empty umask nothing is masked off, so private modes can only come from the store's own
  // calls. The old umask is put back before the checks.
  mode_t old = umask(0);
  auto store = Open();
  store->Write("Hint", 150);
  umask(old);
  EXPECT_EQ(Mode(root_ + "/data"), 0700u);
  EXPECT_EQ(Mode(dir_), 0700u);
  // Checked while the store is open, since SQLite normally removes the -wal and -shm files when
  // the last connection closes.
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(Mode(path_ + suffix), 0600u) << suffix;
}

// Files that are not a store of ours: each is moved aside, with its -wal and -shm, and the game
// starts on a fresh store.
TEST_F(StoreFiles, UnusableFileIsMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"garbage", [](auto& p) { WriteFile(p, std::string(5000, 'x')); }},
      {"truncated header", [](auto& p) { WriteFile(p, "SQLite format 3"); }},
      {"wrong columns",
       [](auto& p) { Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT)"); }},
      {"rowid table with no key",
       [](auto& p) { Sql(p, "CREATE TABLE prefs (key TEXT, value INTEGER NOT NULL)"); }},
      {"another program's database", [](auto& p) { Sql(p, "CREATE TABLE notes (body TEXT)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(path_);
    WriteFile(path_ + "-wal", "stale wal");
    WriteFile(path_ + "-shm", "stale shm");
    const std::string original = ReadFile(path_);
    captured_.lines.clear();

    auto store = Open();
    ASSERT_TRUE(store->persistent());
    ASSERT_EQ(captured_.lines.size(), 1u);
    EXPECT_EQ(captured_.lines[0].level, LogLevel::Warning);
    const std::string& line = captured_.lines[0].text;
    EXPECT_TRUE(line.starts_with("store: " + path_ + " is unusable (")) << line;

    auto aside = Aside();
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_TRUE(std::regex_match(aside[0], std::regex(R"(progress\.db\.corrupt-\d{8}-\d{6})")))
        << aside[0];
    EXPECT_NE(line.find("moved it to " + dir_ + "/" + aside[0] + " and started a fresh store"),
              std::string::npos)
        << line;
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(ReadFile(dir_ + "/" + aside[0]), original);
    EXPECT_EQ(ReadFile(dir_ + "/" + aside[2]), "stale wal");

    EXPECT_TRUE(store->All().empty());
    store->Write("Hint", 150);
    store.reset();
    EXPECT_EQ(Open()->All(), (Entries{{"Hint", 150}}));
    EXPECT_EQ(captured_.lines.size(), 1u);
  }
}

// A prefs table another tool made as an ordinary rowid table, with good data, reads and writes
// like ours: it is kept, not moved aside ("unexpected column key TEXT").
TEST_F(StoreFiles, ARowidPrefsTableIsKept) {
  fs::create_directories(dir_);
  Sql(path_,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
      "INSERT INTO prefs VALUES ('Hint', 250), ('LevelN8', 6);");
  {
    auto store = Open();
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->All(), (Entries{{"Hint", 250}, {"LevelN8", 6}}));
    store->Write("Hint", 275);
  }
  EXPECT_EQ(Open()->All(), (Entries{{"Hint", 275}, {"LevelN8", 6}}));
  EXPECT_TRUE(Aside().empty());
  EXPECT_TRUE(captured_.lines.empty());
}

// An emptied file is a fresh store, said aloud. The empty file the game's own lock makes on a
// first run, or another copy's making it at the same moment, is not.
TEST_F(StoreFiles, AnEmptyFileStartsAFreshStoreWithAWarning) {
  Open()->Write("Hint", 250);
  usleep(20000);  // the emptying comes later than the making, on any clock's grain
  fs::resize_file(path_, 0);
  {
    auto store = Open();
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(store->All().empty());
    store->Write("Hint", 150);
  }
  EXPECT_EQ(captured_.Texts(), (std::vector<std::string>{"store: " + path_ +
                                                         " is empty (0 bytes); started a fresh "
                                                         "store in it"}));
  EXPECT_EQ(Open()->Read("Hint"), 150);
  fs::remove_all(dir_);
  captured_.lines.clear();
  std::string refusal;
  auto lock = StoreLock::Take(path_, refusal);
  ASSERT_NE(lock, nullptr) << refusal;
  Open()->Write("Hint", 150);
  EXPECT_TRUE(captured_.lines.empty());
}

// A store file deleted while the game runs once took every later write into the deleted file,
// and nothing was on disk at exit. The next write notices, says so once, and makes the file
// again with every value; the lock follows it to the new file.
TEST_F(StoreFiles, AStoreDeletedWhileRunningIsMadeAgain) {
  std::string refusal;
  auto lock = StoreLock::Take(path_, refusal);
  ASSERT_NE(lock, nullptr) << refusal;
  auto store = Open();
  store->Write("Hint", 150);
  store->Write("LevelN8", 3);
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix);
  store->Write("Hint", 175);
  store->Write("Hint", 200);
  EXPECT_EQ(captured_.Texts(),
            (std::vector<std::string>{"store: " + path_ +
                                      " was deleted or replaced while the game ran; saving the "
                                      "progress to a new file there"}));
  EXPECT_EQ(StoreLock::Take(path_, refusal), nullptr);  // the new file is locked too
  EXPECT_EQ(refusal, "the game is already running with the store " + path_);
  store.reset();
  lock.reset();
  EXPECT_EQ(Open()->All(), (Entries{{"Hint", 200}, {"LevelN8", 3}}));
}

TEST_F(StoreFiles, RepeatedCorruptionKeepsEveryCopy) {
  fs::create_directories(dir_);
  WriteFile(path_, "first");
  // The returned store is a temporary, destroyed at the end of the statement, so the file is
  // closed before the next bytes overwrite it.
  Open();
  WriteFile(path_, "second");
  Open();
  auto aside = Aside();
  // Both moves may fall within one second, where the second copy gets the suffix "-2" instead of
  // replacing the first.
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> contents = {ReadFile(dir_ + "/" + aside[0]),
                                       ReadFile(dir_ + "/" + aside[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// Other tables may share the file (the local leaderboard does); values another tool wrote are
// read as the nearest 32-bit integer, with a warning naming the key.
TEST_F(StoreFiles, ToleratesOtherTablesAndOddValues) {
  fs::create_directories(dir_);
  // 1099511627776 is 2^40, far outside 32 bits, so it and its negative are read as the nearest
  // limit. 'on' stays text in an INTEGER column, because SQLite converts only text that looks like
  // a number.
  Sql(path_,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
      "CREATE TABLE leaderboard (name TEXT, score INTEGER);"
      "INSERT INTO prefs VALUES ('Hint', 40), ('LevelN8', 1099511627776), ('Music', 'on'),"
      " ('Sound', -1099511627776);");
  auto store = Open();
  ASSERT_TRUE(store->persistent());
  EXPECT_EQ(store->All(),
            (Entries{{"Hint", 40}, {"LevelN8", INT32_MAX}, {"Music", 0}, {"Sound", INT32_MIN}}));
  // One line for each odd value, in key order; "Hint" fits and gets none.
  EXPECT_EQ(
      captured_.Texts(),
      (std::vector<std::string>{
          "store: " + path_ +
              ": \"LevelN8\" holds 1099511627776, not a 32-bit integer; reading it as 2147483647",
          "store: " + path_ + ": \"Music\" holds \"on\", not a 32-bit integer; reading it as 0",
          "store: " + path_ +
              ": \"Sound\" holds -1099511627776, not a 32-bit integer; reading it as -2147483648",
      }));
  EXPECT_TRUE(Aside().empty());
}

// Text values are quoted, escaped and cut, however long: a 50 MB value once gave a 50 MB line
// with its control bytes as they were.
TEST_F(StoreFiles, OddValuesAreShownQuotedAndCut) {
  fs::create_directories(dir_);
  // hex of 25000000 zero bytes is 50000000 digits, and each "00" becomes "yy"; with the leading
  // "L" the value is 50000001 bytes long. 1.5 stays a REAL, as it cannot become an integer without
  // loss. The last key contains a tab, so keys need escaping as well as values.
  Sql(path_,
      "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;"
      "INSERT INTO prefs VALUES ('Hint', 'a\"b\\c' || char(27) || '[31m' || char(10) || 'x'),"
      " ('Sound', 1.5), ('LevelN8', 'L' || replace(hex(zeroblob(25000000)), '00', 'yy')),"
      " ('k' || char(9), 'x');");
  auto store = Open();
  EXPECT_EQ(store->Read("Hint"), 0);
  // Quotes and backslashes gain a backslash, and control bytes become \x1b, \x0a and \x09. The
  // long value is cut to 40 characters, "L" and 39 times "y", followed by its full length. A
  // number is shown without quotes.
  EXPECT_EQ(
      captured_.Texts(),
      (std::vector<std::string>{
          "store: " + path_ +
              ": \"Hint\" holds \"a\\\"b\\\\c\\x1b[31m\\x0ax\", not a 32-bit integer; reading it "
              "as 0",
          "store: " + path_ + ": \"LevelN8\" holds \"L" + std::string(39, 'y') +
              "\"... (50000001 bytes), not a 32-bit integer; reading it as 0",
          "store: " + path_ + ": \"Sound\" holds 1.5, not a 32-bit integer; reading it as 1",
          "store: " + path_ + ": \"k\\x09\" holds \"x\", not a 32-bit integer; reading it as 0",
      }));
}

TEST_F(StoreFiles, RefusedWritesStayInMemoryUntilAFlushSavesThem) {
  auto store = Open();
  store->Write("Hint", 150);
  store->Write("LevelN8", 3);
  {
    // The limit covers the whole process, so the block is kept short and the log is examined after
    // it.
    DiskFull full;
    store->Write("Hint", 100);
    store->Flush();
    store->Write("TopStar", 3);
    store->Flush();
    // Reads must show the refused values at once, next to "LevelN8", which was saved before the
    // disk filled.
    EXPECT_EQ(store->All(), (Entries{{"Hint", 100}, {"LevelN8", 3}, {"TopStar", 3}}));
    store->DeleteAll();
    store->Write("Music", 1);
    EXPECT_EQ(store->All(), (Entries{{"Music", 1}}));
  }
  auto texts = captured_.Texts();
  // One line for each refused change: two writes, the delete and the last write. The Flush calls
  // in between fail again without adding lines.
  ASSERT_EQ(texts.size(), 4u);
  // The null entry stands for DeleteAll, whose message names no key.
  const char* keys[] = {"\"Hint\" = 100", "\"TopStar\" = 3", nullptr, "\"Music\" = 1"};
  for (int i = 0; i < 4; ++i) {
    std::string want = keys[i]
                           ? std::string("store: could not save ") + keys[i] + " to " + path_ + ": "
                           : "store: could not delete the keys in " + path_ + ": ";
    EXPECT_TRUE(texts[i].starts_with(want)) << texts[i];
    EXPECT_NE(texts[i].find("disk"), std::string::npos) << texts[i];  // SQLite's own reason
  }
  // The limit is gone, so this saves what was held in memory. The delete has to be saved as well,
  // or "Hint" = 150 and "LevelN8" = 3 would return on the next open.
  store->Flush();
  store.reset();
  EXPECT_EQ(Open()->All(), (Entries{{"Music", 1}}));
  EXPECT_EQ(captured_.lines.size(), 4u);
}

// Nothing is moved or changed on disk; the run goes on with consistent values and warnings
// naming the file.
TEST_F(StoreFiles, ReadOnlyPlacesKeepTheGameRunning) {
  struct Case {
    const char* name;
    bool existing;
    mode_t dirMode;
    int32_t levelRead;  // SQLite cannot read a WAL file without a -shm it may create
  };
  const Case cases[] = {
      {"read-only directory, no store yet", false, 0555, 0},
      {"read-only directory, existing store", true, 0555, 5},
      {"read-only store in a writable directory", true, 0777, 5},
  };
  // mkdtemp makes the directory with mode 0700, which would keep another user from reaching
  // anything below it.
  fs::permissions(root_, fs::perms::all);  // let the other user reach it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The temporary store is closed at the end of the statement, so the value is saved before the
    // bytes are recorded.
    if (c.existing) SqliteStore::Open(path_, log_)->Write("LevelN8", 5);
    // When the file belongs to root, this mode lets the other user read it but not write it.
    // Without a store the call fails harmlessly and `bytes` is empty.
    chmod(path_.c_str(), 0644);
    const std::string bytes = ReadFile(path_);
    // Done last, once the files of the case are in place.
    chmod(dir_.c_str(), c.dirMode);
    captured_.lines.clear();
    {
      // Declared before the store, so the store is destroyed first and does its closing work under
      // the lowered rights too.
      Unprivileged user;
      auto store = Open();
      EXPECT_EQ(store->Read("LevelN8"), c.levelRead);
      store->Write("Hint", 150);
      store->Flush();
      store->Write("Hint", 100);
      EXPECT_EQ(store->Read("Hint"), 100);
      // The 5 still in the file must not show through after this, although the file cannot be
      // changed.
      store->DeleteAll();
      store->Write("Sound", 1);
      EXPECT_EQ(store->All(), (Entries{{"Sound", 1}}));
    }
    // The number of warnings is left open here; each one only has to be a warning that names the
    // file.
    ASSERT_FALSE(captured_.lines.empty());
    for (auto& line : captured_.lines) {
      EXPECT_EQ(line.level, LogLevel::Warning);
      EXPECT_NE(line.text.find(path_), std::string::npos) << line.text;
    }
    EXPECT_EQ(fs::exists(path_), c.existing);
    EXPECT_EQ(ReadFile(path_), bytes);
    EXPECT_TRUE(Aside().empty());
  }
}

// The names in a folder and what each holds, to show that nothing was touched.
std::map<std::string, std::string> Listing(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename();
    // is_regular_file follows links, hence the second test. Everything else is listed as "*"
    // without being opened, since reading a FIFO could block.
    out[name] = entry.is_regular_file() && !entry.is_symlink() ? ReadFile(entry.path()) : "*";
  }
  return out;
}

// A good store that cannot be opened for writing at start-up is a full disk, a permission or an
// I/O fault, not corruption: it stays where it is, its values are shown, and the first change
// after the fault is gone is saved over it with every other key intact.
TEST_F(StoreFiles, StartUpFaultsKeepAGoodStore) {
  struct Case {
    const char* name;
    std::function<std::function<void()>()> fault;  // starts the fault; the result ends it
    bool readable;  // whether this run can still read what the file holds
  };
  const Case cases[] = {
      {"full disk",
       [] {
         // std::function needs a callable that can be copied, and shared ownership gives it one.
         // Once this lambda returns, the inner one holds the only reference, so its reset runs the
         // destructor that lifts the limit.
         auto full = std::make_shared<DiskFull>();
         return [full]() mutable { full.reset(); };
       },
       true},
      {"owned by another user, private",
       [this] {
         // The mode is set before the user changes, because only the owner or root may set it.
         chmod(path_.c_str(), 0600);
         auto user = std::make_shared<Unprivileged>();
         return [user]() mutable { user.reset(); };
       },
       false},
  };
  fs::permissions(root_, fs::perms::all);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The directory is open to everyone, so in the second case the file's own mode is the only
    // obstacle.
    fs::permissions(dir_, fs::perms::all);
    {
      auto store = Open();
      store->Write("Hint", 250);
      store->Write("LevelN8", 6);
    }
    const std::string bytes = ReadFile(path_);
    captured_.lines.clear();

    // The fault begins before Open, so the opening itself has to cope with it, unlike in
    // RefusedWritesStayInMemoryUntilAFlushSavesThem.
    auto end = c.fault();
    auto store = Open();
    EXPECT_FALSE(store->persistent());
    const Entries shown = c.readable ? Entries{{"Hint", 250}, {"LevelN8", 6}} : Entries{};
    EXPECT_EQ(store->All(), shown);
    store->Write("TopStar", 6);  // tried at once, refused quietly
    // Ended before the file is read back, since the other user could not read it.
    end();
    EXPECT_EQ(ReadFile(path_), bytes);
    EXPECT_TRUE(Aside().empty());
    // The single line comes from the opening; the refused write adds no second one.
    ASSERT_EQ(captured_.lines.size(), 1u) << ::testing::PrintToString(captured_.Texts());
    const std::string& line = captured_.lines[0].text;
    EXPECT_TRUE(line.starts_with("store: cannot use " + path_ + " (")) << line;
    // Values this run could not read are never written over the file.
    EXPECT_TRUE(line.ends_with(c.readable
                                   ? "; progress is kept in memory and saved once the file can "
                                     "be written"
                                   : "; left it as it is, and progress is kept in memory and not "
                                     "saved this run"))
        << line;

    // With the full disk gone, this write also saves the "TopStar" held since the fault, and
    // "LevelN8" keeps its 6. In the private case the file keeps "Hint" = 250 even though it could
    // be written by now.
    store->Write("Hint", 275);
    EXPECT_EQ(store->persistent(), c.readable);
    store.reset();
    EXPECT_EQ(Open()->All(), c.readable ? (Entries{{"Hint", 275}, {"LevelN8", 6}, {"TopStar", 6}})
                                        : (Entries{{"Hint", 250}, {"LevelN8", 6}}));
    EXPECT_EQ(captured_.lines.size(), 1u) << ::testing::PrintToString(captured_.Texts());
  }
}

// Only a regular file is a store. Whatever else the path names is refused with one line, by the
// store and by the single-copy lock, and nothing there is moved, created or written.
TEST_F(StoreFiles, NonRegularPathsAreNeverTouched) {
  // `kind` is the wording expected in the refusal, which for a link is the kind of its target.
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: cannot be made here
    const char* kind;
  };
  const Case cases[] = {
      {"directory",
       [](auto& p) {
         fs::create_directory(p);
         WriteFile(p + "/letter.txt", "dear player");
         return true;
       },
       "a directory"},
      {"link to a directory",
       [this](auto& p) {
         // The target lies outside `dir_`, so the listing shows only the link, and clearing `dir_`
         // for the next case leaves the target alone.
         fs::create_directory(root_ + "/Documents");
         fs::create_directory_symlink(root_ + "/Documents", p);
         return true;
       },
       "a directory"},
      {"FIFO", [](auto& p) { return mkfifo(p.c_str(), 0600) == 0; }, "a FIFO"},
      {"socket",
       [](auto& p) {
         int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un addr{};
         addr.sun_family = AF_UNIX;
         if (p.size() >= sizeof addr.sun_path) return false;
         std::strcpy(addr.sun_path, p.c_str());
         // bind creates the name in the file system, and the name remains after the socket is
         // closed.
         bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
         close(fd);
         return ok;
       },
       "a socket"},
      {"device", [](auto& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       "a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Making a device node normally needs root, so a case that cannot be set up is skipped, not
    // failed.
    if (!c.make(path_)) {
      std::cout << "skipped: cannot make a " << c.name << " here\n";
      continue;
    }
    // Taken before the lock and the store are tried, so a stray lock file or a moved entry would
    // show up as a difference.
    const auto before = Listing(dir_);
    captured_.lines.clear();
    // The lock gives this sentence as it is; the store puts "store: " before it and adds what
    // happens to progress.
    const std::string line = path_ + " is " + c.kind + ", not a progress file";

    std::string refusal;
    EXPECT_EQ(StoreLock::Take(path_, refusal), nullptr);
    EXPECT_EQ(refusal, line);

    auto store = Open();
    EXPECT_FALSE(store->persistent());
    store->Write("Hint", 150);
    store->Flush();
    EXPECT_EQ(store->Read("Hint"), 150);
    // Closed before the comparison, so that anything written while closing would be noticed.
    store.reset();
    EXPECT_EQ(captured_.Texts(),
              (std::vector<std::string>{"store: " + line +
                                        "; left it as it is, and progress is kept in memory and "
                                        "not saved this run"}));
    EXPECT_EQ(Listing(dir_), before);
    // The listing shows a directory only as "*", so its contents need a check of their own.
    if (std::string(c.name) == "directory") {
      EXPECT_EQ(ReadFile(path_ + "/letter.txt"), "dear player");
    }
  }
}

TEST_F(StoreFiles, OneCopyHoldsTheLock) {
  std::string refusal;
  auto first = StoreLock::Take(path_, refusal);
  ASSERT_NE(first, nullptr) << refusal;
  EXPECT_TRUE(first->held());
  EXPECT_EQ(Mode(path_), 0600u);  // the lock is on the store file itself, made for it
  EXPECT_EQ(fs::file_size(path_), 0u);
  const auto before = Listing(dir_);
  EXPECT_EQ(StoreLock::Take(path_, refusal), nullptr);
  EXPECT_EQ(refusal, "the game is already running with the store " + path_);
  EXPECT_EQ(Listing(dir_), before);  // the refused copy made and removed nothing
  first.reset();
  EXPECT_FALSE(fs::exists(path_));  // a run that never opened its store leaves no empty file
  auto again = StoreLock::Take(path_, refusal);
  ASSERT_NE(again, nullptr) << refusal;
  EXPECT_TRUE(again->held());
  Open()->Write("Hint", 150);
  again.reset();
  EXPECT_EQ(Open()->Read("Hint"), 150);  // a used store stays
}

// Every way to reach the one file meets the one lock. The lock was once taken on
// `<path>.lock`, a file of its own, so a link to the store, a lock file deleted or replaced
// while a copy ran, or one that was a link each let a second copy run beside the first.
TEST_F(StoreFiles, EveryNameOfTheFileMeetsTheLock) {
  struct Case {
    const char* name;
    // Makes the second copy's name for the file, after the first copy took its lock.
    std::function<std::string(const std::string& dir, const std::string& path)> second;
    bool storeFirst;  // the store file exists before the first copy starts
  };
  const Case cases[] = {
      {"the same path", [](auto&, auto& p) { return p; }, false},
      {"a relative path",
       [](auto&, auto& p) { return fs::relative(p, fs::current_path()).string(); }, true},
      {"a symbolic link",
       [](auto& d, auto& p) {
         fs::create_symlink(p, d + "/link.db");
         return d + "/link.db";
       },
       true},
      {"a link to the folder",
       [](auto& d, auto&) {
         fs::create_directory_symlink(d, d + "/../folder-link");
         return d + "/../folder-link/progress.db";
       },
       true},
      {"a hard link",
       [](auto& d, auto& p) {
         fs::create_hard_link(p, d + "/hard.db");
         return d + "/hard.db";
       },
       true},
      {"a lock file deleted and made again",
       [](auto&, auto& p) {
         fs::remove(p + ".lock");
         std::ofstream(p + ".lock") << "";
         return p;
       },
       true},
      {"a lock file that is a symbolic link",
       [](auto& d, auto& p) {
         fs::create_symlink(d + "/elsewhere", p + ".lock");
         return p;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_);
    fs::create_directories(dir_);
    if (c.storeFirst) Open()->Write("Hint", 150);
    std::string refusal;
    auto first = StoreLock::Take(path_, refusal);
    ASSERT_NE(first, nullptr) << refusal;
    const std::string name = c.second(dir_, path_);
    EXPECT_EQ(StoreLock::Take(name, refusal), nullptr) << name;
    EXPECT_EQ(refusal, "the game is already running with the store " + name);
  }
}

// With no inode left on the file system, an existing store is locked as ever (the lock needs no
// new file); a store that cannot be made cannot be locked, and the game refuses to start. Both
// copies once ran unlocked and silent here.
TEST_F(StoreFiles, AFullFileSystemStillLocksOrRefuses) {
  const std::string mount = root_ + "/tiny";
  fs::create_directories(mount);
  if (geteuid() != 0 ||
      std::system(
          ("mount -t tmpfs -o size=1m,nr_inodes=64 none " + mount + " 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  struct Unmount {
    std::string at;
    ~Unmount() { (void)!std::system(("umount " + at).c_str()); }
  } unmount{mount};
  const std::string store = mount + "/progress.db", absent = mount + "/other.db";
  SqliteStore::Open(store, log_)->Write("Hint", 150);
  for (int k = 0; std::ofstream(mount + "/filler" + std::to_string(k)).good(); ++k) {
  }
  EXPECT_EQ(open((mount + "/one-more").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600), -1);
  ASSERT_EQ(errno, ENOSPC) << "inodes left";

  std::string refusal;
  auto first = StoreLock::Take(store, refusal);
  ASSERT_NE(first, nullptr) << refusal;
  EXPECT_EQ(StoreLock::Take(store, refusal), nullptr);
  EXPECT_EQ(refusal, "the game is already running with the store " + store);
  EXPECT_EQ(StoreLock::Take(absent, refusal), nullptr);
  EXPECT_EQ(refusal, "cannot lock the store " + absent + ": cannot create " + absent +
                         ": No space left on device");
}

TEST(DefaultStorePath, FollowsXdgDataHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  // An empty or relative XDG_DATA_HOME is treated like an unset one, and the path is then built
  // from HOME.
  const Case cases[] = {
      {"/data", "/home/p", "/data/starpaw/progress.db"},
      {"", "/home/p", "/home/p/.local/share/starpaw/progress.db"},
      {nullptr, "/home/p", "/home/p/.local/share/starpaw/progress.db"},
      {"relative/dir", "/home/p", "/home/p/.local/share/starpaw/progress.db"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned; the old pointers are
  // later tested only for null.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(DefaultStorePath(), c.want) << (c.xdg ? c.xdg : "(unset)");
  }
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

// With HOME unset and no home folder for the user, there is no default (it was once
// ./.local/share, wherever the game was started), and the game says so in one line.
TEST(DefaultStorePath, NoneWithoutAHomeFolder) {
  constexpr uid_t kNoSuchUser = 54321;
  if (getpwuid(kNoSuchUser)) GTEST_SKIP() << "user " << kNoSuchUser << " exists here";
  if (geteuid() != 0) GTEST_SKIP() << "taking a user with no passwd entry needs root";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {  // a user of its own for good, so in a child
    close(fds[0]);
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    // If the user cannot be changed, "?" is sent, so the comparison fails instead of passing on an
    // empty path.
    std::string path = setuid(kNoSuchUser) == 0 ? DefaultStorePath() : "?";
    (void)!write(fds[1], path.data(), path.size());
    // _exit keeps the child from running the test program's exit handlers or writing out its
    // buffered output a second time.
    _exit(0);
  }
  // With the parent's write end closed, read returns 0 once the child has ended without sending
  // anything, which is the expected result here.
  close(fds[1]);
  char buf[256];
  const ssize_t n = read(fds[0], buf, sizeof buf);
  close(fds[0]);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(n, 0))), "");
  std::string refusal;
  // The same empty path, given to the lock, must produce the line the player sees.
  EXPECT_EQ(StoreLock::Take("", refusal), nullptr);
  EXPECT_EQ(refusal,
            "no place for the progress store: HOME is not set and this user has no home folder; "
            "name the file with --store PATH");
}

}  // namespace
}  // namespace sp
