#pragma once
// The persistent integer store: named 32-bit integers that outlive the process.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sp {

class Store {
 public:
  virtual ~Store() = default;
  virtual int32_t Read(std::string_view key) = 0;               // absent -> 0
  virtual void Write(std::string_view key, int32_t value) = 0;  // durable before it returns
  virtual bool Test(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Flush() = 0;
  // Every key and value, keys sorted (for `print store` and consistency checks).
  virtual std::vector<std::pair<std::string, int32_t>> All() = 0;
};

// $XDG_DATA_HOME/starpaw/progress.db, else ~/.local/share/starpaw/progress.db, the home folder
// being $HOME or the user's own. Empty when neither names one: there is no default then.
std::string DefaultStorePath();

}  // namespace sp
