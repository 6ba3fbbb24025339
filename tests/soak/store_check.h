#pragma once
// What must hold of the progress store at every moment of play, whatever the player did.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace sp {

using StoreEntries = std::vector<std::pair<std::string, int32_t>>;

// The main pack's levels whose first win opens a gift, in order.
std::span<const int32_t> GiftLevels();

// One line per broken rule ("Hint is -50, below 0"); empty when the store is consistent.
std::vector<std::string> StoreFaults(const StoreEntries& entries);

}  // namespace sp
