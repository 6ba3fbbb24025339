#pragma once
// For tests: the faults the store's tests and the game's fault tests make. Header only, so both
// share it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sp {

// A disk that takes no more bytes. While a DiskFull lives, files of this process stop growing
// past one byte (RLIMIT_FSIZE), as on a full disk; writes past it fail instead of raising
// SIGXFSZ.
class DiskFull {
 public:
  DiskFull() {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit tiny = old_;
    tiny.rlim_cur = 1;
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

// Takes the effective user of a non-root account while alive, so that permissions apply even
// when the tests run as root.
class Unprivileged {
 public:
  Unprivileged() {
    if (geteuid() == 0) dropped_ = seteuid(65534) == 0;
  }
  ~Unprivileged() {
    if (dropped_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  // Permissions apply: the account was taken, or the tests never ran as root.
  bool ok() const { return dropped_ || geteuid() != 0; }

 private:
  bool dropped_ = false;
};

}  // namespace sp
