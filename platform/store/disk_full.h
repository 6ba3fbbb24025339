#pragma once
// For tests: a disk that takes no more bytes. While a DiskFull lives, files of this process stop
// growing past one byte (RLIMIT_FSIZE), as on a full disk; writes past it fail instead of
// raising SIGXFSZ. Header only, so the store's tests and the game's fault tests share it.
#include <signal.h>
#include <sys/resource.h>

namespace sp {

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

}  // namespace sp
