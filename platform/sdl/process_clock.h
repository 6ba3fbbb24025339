#pragma once
// Time since the operating system started this process, for start-up measurements that must
// include loading the executable and its shared libraries.

namespace sp {

// Seconds since the process started. On Linux this is the kernel's start time of the process
// (/proc/self/stat, resolution one clock tick, usually 10 ms) against CLOCK_BOOTTIME; where
// that is not available, the time since this library was loaded.
double SecondsSinceProcessStart();

}  // namespace sp
