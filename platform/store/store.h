#pragma once
// The persistent integer store: named 32-bit integers that outlive the process.
#include <cstdint>
#include <span>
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
  // Several keys in one commit: a crash leaves all of them written or none. Durable before it
  // returns; a key given twice keeps its last value.
  virtual void WriteAll(std::span<const std::pair<std::string_view, int32_t>> values) = 0;
  virtual bool Test(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  virtual void Flush() = 0;
  // Every key and value, keys sorted (for `print store` and consistency checks).
  virtual std::vector<std::pair<std::string, int32_t>> All() = 0;
};

// The changes of one game event (a win, a purchase), gathered while its parts run and written
// in one commit. Reads see the changes gathered so far over the store's values.
class StoreChanges {
 public:
  void Set(std::string_view key, int32_t value);
  int32_t Read(Store& store, std::string_view key) const;
  bool empty() const { return changes_.empty(); }
  // One WriteAll of every change (none when there is none); the list is empty after.
  void Commit(Store& store);

 private:
  std::vector<std::pair<std::string, int32_t>> changes_;
};

// $XDG_DATA_HOME/starpaw/progress.db, else ~/.local/share/starpaw/progress.db, the home folder
// being $HOME or the user's own. Empty when neither names one: there is no default then.
std::string DefaultStorePath();

}  // namespace sp
