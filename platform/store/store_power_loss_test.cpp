// A power cut at any moment loses no write that returned. The files go through an SQLite VFS
// shim over the system's own, which keeps what every write not yet synced overwrote; at the cut
// every later call fails, as on a machine that has stopped, and then each file is put back to
// what it held at its last sync, as the disk would hold it once power is back. The next run
// opens the file again. A SIGKILL cannot show this: the page cache keeps the unsynced writes.
//
// The same test is built a second time with the store's `synchronous` set to OFF, where it must
// find lost writes: proof that it would notice a store that does not sync.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/store/sqlite_store.h"

#ifndef STARPAW_EXPECT_LOST_WRITES
#define STARPAW_EXPECT_LOST_WRITES 0
#endif

namespace sp {
namespace {

namespace fs = std::filesystem;

// What one unsynced write or truncation replaced: put `bytes` back at `offset`, then cut the
// file to `size`.
struct Undo {
  int64_t offset;
  std::string bytes;
  int64_t size;
};

// The shim's state: one process-wide device.
struct Device {
  sqlite3_vfs* real = nullptr;
  std::map<std::string, std::vector<Undo>> unsynced;  // by file name, oldest first
  int64_t writes = 0;                                 // xWrite and xTruncate calls so far
  int64_t cutAt = -1;                                 // the call that meets the power cut; -1: none
  bool off = false;

  bool Cut() {
    if (!off && cutAt >= 0 && ++writes >= cutAt) off = true;
    return off;
  }
  // Puts every file back to its last sync and turns the power on again.
  void PowerBack() {
    for (auto& [name, undos] : unsynced) {
      int fd = open(name.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) continue;
      for (auto it = undos.rbegin(); it != undos.rend(); ++it) {
        if (!it->bytes.empty())
          EXPECT_EQ(pwrite(fd, it->bytes.data(), it->bytes.size(), it->offset),
                    ssize_t(it->bytes.size()));
        EXPECT_EQ(ftruncate(fd, it->size), 0);
      }
      close(fd);
    }
    unsynced.clear();
    off = false;
    cutAt = -1;
    writes = 0;
  }
};
Device g_device;

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;  // follows this struct in the same allocation
  std::string* name;   // null for a temporary file, which no one reopens
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

// The bytes [offset, offset + amount) of `f` that exist now, and its size.
Undo Before(sqlite3_file* real, int64_t offset, int64_t amount) {
  sqlite3_int64 size = 0;
  real->pMethods->xFileSize(real, &size);
  Undo u{offset, {}, size};
  const int64_t end = std::min<int64_t>(offset + amount, size);
  if (end > offset) {
    u.bytes.resize(size_t(end - offset));
    real->pMethods->xRead(real, u.bytes.data(), int(u.bytes.size()), offset);
  }
  return u;
}

int Close(sqlite3_file* f) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
  delete s->name;
  return rc;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  if (g_device.Cut()) return SQLITE_IOERR_WRITE;
  if (s->name) g_device.unsynced[*s->name].push_back(Before(s->real, offset, amount));
  return s->real->pMethods->xWrite(s->real, data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  if (g_device.Cut()) return SQLITE_IOERR_TRUNCATE;
  if (s->name) g_device.unsynced[*s->name].push_back(Before(s->real, size, INT64_MAX / 2));
  return s->real->pMethods->xTruncate(s->real, size);
}
int Sync(sqlite3_file* f, int flags) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  if (g_device.off) return SQLITE_IOERR_FSYNC;
  int rc = s->real->pMethods->xSync(s->real, flags);
  if (rc == SQLITE_OK && s->name) g_device.unsynced.erase(*s->name);
  return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

// Version 2: no memory-mapped reads or writes, so every write passes through Write above.
const sqlite3_io_methods kFileMethods = {2,
                                         Close,
                                         Read,
                                         Write,
                                         Truncate,
                                         Sync,
                                         FileSize,
                                         Lock,
                                         Unlock,
                                         CheckReservedLock,
                                         FileControl,
                                         SectorSize,
                                         DeviceCharacteristics,
                                         ShmMap,
                                         ShmLock,
                                         ShmBarrier,
                                         ShmUnmap,
                                         nullptr,
                                         nullptr};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  auto* s = reinterpret_cast<ShimFile*>(f);
  s->real = reinterpret_cast<sqlite3_file*>(s + 1);
  s->name = name ? new std::string(name) : nullptr;
  s->base.pMethods = nullptr;
  int rc = g_device.real->xOpen(g_device.real, name, s->real, flags, outFlags);
  if (s->real->pMethods) {
    s->base.pMethods = &kFileMethods;  // xClose runs even when the open failed
  } else {
    delete s->name;
  }
  (void)vfs;
  return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (g_device.off) return SQLITE_IOERR_DELETE;
  int rc = g_device.real->xDelete(g_device.real, name, syncDir);
  if (rc == SQLITE_OK) g_device.unsynced.erase(name);
  return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return g_device.real->xAccess(g_device.real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return g_device.real->xFullPathname(g_device.real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return g_device.real->xRandomness(g_device.real, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
  return g_device.real->xSleep(g_device.real, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return g_device.real->xCurrentTime(g_device.real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  return g_device.real->xGetLastError(g_device.real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return g_device.real->xCurrentTimeInt64(g_device.real, out);
}

// Installs the shim as the default VFS, so the store's own Open goes through it.
void InstallShim() {
  static sqlite3_vfs shim;
  if (g_device.real) return;
  g_device.real = sqlite3_vfs_find(nullptr);
  shim = {};
  shim.iVersion = 2;
  shim.szOsFile = int(sizeof(ShimFile)) + g_device.real->szOsFile;
  shim.mxPathname = g_device.real->mxPathname;
  shim.zName = "power-cut";
  shim.xOpen = Open;
  shim.xDelete = Delete;
  shim.xAccess = Access;
  shim.xFullPathname = FullPathname;
  shim.xRandomness = Randomness;
  shim.xSleep = Sleep;
  shim.xCurrentTime = CurrentTime;
  shim.xGetLastError = GetLastError;
  shim.xCurrentTimeInt64 = CurrentTimeInt64;
  ASSERT_EQ(sqlite3_vfs_register(&shim, 1), SQLITE_OK);
}

constexpr int kKeys = 10;
constexpr int kWritesPerRun = 40;

std::string KeyOf(int64_t n) {
  return "k" + std::to_string(n % kKeys);
}

// 200, or STARPAW_POWER_ROUNDS for a longer run.
int Rounds() {
  const char* text = std::getenv("STARPAW_POWER_ROUNDS");
  if (!text) return 200;
  long rounds = std::strtol(text, nullptr, 10);
  return rounds >= 1 && rounds <= 1000000 ? int(rounds) : 200;
}

TEST(StorePowerLoss, EveryAcknowledgedWriteSurvivesACut) {
  InstallShim();
  std::string pattern = ::testing::TempDir() + "starpaw-power-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern, path = dir + "/progress.db";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A run's writes take about 60 file writes; past that the run ends and closes first.
  std::uniform_int_distribution<int> cutAt(1, 90);

  std::map<std::string, int64_t> acknowledged;  // the last write of each key that returned
  int64_t next = 1, lost = 0, cuts = 0, wrote = 0;
  auto check = [&](const SqliteStore::Values& stored) {
    for (auto& [key, value] : acknowledged) {
      auto it = stored.find(key);
      if (it == stored.end() || it->second < value) ++lost;
    }
  };
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    g_device.cutAt = cutAt(random);
    {
      Log log;
      int warnings = 0;
      log.AddSink([&](LogLevel level, std::string_view line) {
        // A cut while the first run makes the file can leave it empty, which the next run
        // says; nothing acknowledged was in it.
        const bool emptied = line.find(" is empty (0 bytes)") != line.npos;
        warnings += level == LogLevel::Warning && !emptied;
      });
      auto store = SqliteStore::Open(path, log);
      // A cut while the file opens leaves it as it was for the next run to check.
      if (!g_device.off) {
        EXPECT_EQ(warnings, 0) << "round " << round;
        auto all = store->All();
        check({all.begin(), all.end()});
        acknowledged.clear();
        for (auto& [key, value] : all) acknowledged[key] = value;  // what this run starts from
      }
      for (int k = 0; k < kWritesPerRun && !g_device.off; ++k, ++next) {
        const int before = warnings;
        store->Write(KeyOf(next), int32_t(next));
        if (warnings == before && store->persistent()) {
          acknowledged[KeyOf(next)] = next;
          ++wrote;
        }
      }
    }  // closed, with the power still off when it was cut
    cuts += g_device.off;
    g_device.PowerBack();
  }

  Log log;
  LogCapture captured(log);
  auto store = SqliteStore::Open(path, log);
  EXPECT_TRUE(captured.lines.empty()) << ::testing::PrintToString(captured.Texts());
  auto all = store->All();
  check({all.begin(), all.end()});
  store.reset();
  for (auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path() << ": a power cut left a file the store refused";

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  fs::remove_all(dir);

  std::cout << rounds << " rounds, " << cuts << " power cuts, " << wrote
            << " acknowledged writes, lost acknowledged writes = " << lost << "\n";
  EXPECT_GT(cuts, rounds / 2);
  if (STARPAW_EXPECT_LOST_WRITES) {
    EXPECT_GT(lost, 0) << "with synchronous = OFF a cut must lose acknowledged writes";
  } else {
    EXPECT_EQ(lost, 0);
  }
}

}  // namespace
}  // namespace sp
