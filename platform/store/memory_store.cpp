/*
 * Calls work directly on one ordered map, so a write shows in the next read.
 */
#include "platform/store/memory_store.h"

namespace sp {

int32_t MemoryStore::Read(std::string_view key) {
  auto it = values_.find(key);
  // A missing key reads as 0, just like a stored 0; Test tells them apart.
  return it == values_.end() ? 0 : it->second;
}

void MemoryStore::Write(std::string_view key, int32_t value) {
  values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::WriteAll(std::span<const std::pair<std::string_view, int32_t>> values) {
  for (auto [key, value] : values) Write(key, value);
}

bool MemoryStore::Test(std::string_view key) {
  return values_.contains(key);
}

void MemoryStore::DeleteAll() {
  values_.clear();
}

std::vector<std::pair<std::string, int32_t>> MemoryStore::All() {
  // A copy in ascending key order, as the map sorts it.
  return {values_.begin(), values_.end()};
}

}  // namespace sp
