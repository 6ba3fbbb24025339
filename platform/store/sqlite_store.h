#pragma once
// The progress store as one SQLite database (table prefs, WAL journal, synchronous FULL).
// Values are also kept in memory, so reads never touch the disk and a write the disk refuses
// still reads back for the rest of the run.
#include <map>
#include <memory>
#include <set>

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace sp {

class SqliteStore final : public Store {
 public:
  // Never fails. A regular file proven not a sound store of ours (corrupt, not a database, or
  // another schema) is moved aside to `<path>.corrupt-<timestamp>` and a fresh one is started.
  // Any other failure (a full disk, permissions, I/O) leaves the file as it is: the values it
  // holds are read without writing, the run goes on in memory, and each later change tries the
  // file again. A directory, device, FIFO or socket at `path` is never touched. Each such event
  // logs one warning. `log` must outlive the store.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, Log& log);
  ~SqliteStore() override;

  int32_t Read(std::string_view key) override;
  void Write(std::string_view key, int32_t value) override;
  // One transaction (BEGIN IMMEDIATE .. COMMIT) for all of them.
  void WriteAll(std::span<const std::pair<std::string_view, int32_t>> values) override;
  bool Test(std::string_view key) override;
  void DeleteAll() override;
  // Writes are durable when they return; this retries those the disk refused.
  void Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() override;

  // False while no file can be used and the values live in memory only.
  bool persistent() const { return db_ != nullptr; }

  struct Connection;  // the open database and its prepared statements
  using Values = std::map<std::string, int32_t, std::less<>>;

 private:
  SqliteStore(std::string path, Log& log, std::unique_ptr<Connection> db, Values values,
              bool canRetry);
  bool Reconnect();
  void NoticeMovedFile();
  bool Save(std::string& error);
  // The warning for a value the disk refused, kept in memory.
  void WarnUnsaved(std::string_view key, int32_t value, const std::string& error);

  std::string path_;
  Log& log_;
  std::unique_ptr<Connection> db_;
  Values values_;
  // What is in memory but not yet on disk because the disk refused it.
  std::set<std::string, std::less<>> unsaved_;
  bool unsavedDeleteAll_ = false;
  // With no connection: whether the file may be tried again (its contents were read in full).
  bool canRetry_;
};

}  // namespace sp
