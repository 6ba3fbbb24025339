#pragma once
// The store kept in memory only: for tests of game rules, and for runs with no usable file.
#include <map>

#include "platform/store/store.h"

namespace sp {

class MemoryStore final : public Store {
 public:
  int32_t Read(std::string_view key) override;
  void Write(std::string_view key, int32_t value) override;
  void WriteAll(std::span<const std::pair<std::string_view, int32_t>> values) override;
  bool Test(std::string_view key) override;
  void DeleteAll() override;
  void Flush() override {}
  std::vector<std::pair<std::string, int32_t>> All() override;

 private:
  std::map<std::string, int32_t, std::less<>> values_;
};

}  // namespace sp
