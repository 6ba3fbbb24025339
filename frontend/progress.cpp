/*
 * Prepares the progress store at start-up. An optional wipe comes first, so that the defaults
 * refill the emptied store; an optional unlock comes last and overwrites the pack progress. Each
 * write is flushed before the next one.
 */
#include "frontend/progress.h"

#include <string>
#include <utility>
#include <vector>

#include "levels/level_rules.h"
#include "levels/store_keys.h"
#include "shop/shop_rules.h"

namespace sp {

void InitProgressStore(Store& store, const DControl& dControl) {
  if (dControl.reset) store.DeleteAll();
  // Each key absent from the store gets its default, in this order; present ones are kept.
  std::vector<std::pair<std::string, int32_t>> defaults = {{std::string(kRatedKey), 0},
                                                           {std::string(kTopStarKey), 0},
                                                           {std::string(kCoinsKey), kStartingCoins},
                                                           {std::string(kMainPackGiftKey), 0}};
  for (int32_t pack = 1; pack <= kCatPacks; ++pack) defaults.emplace_back(CatPackGiftKey(pack), 0);
  for (int32_t pack = 1; pack <= kCatPacks; ++pack)
    defaults.emplace_back(CatPackProgressKey(pack), 0);
  defaults.emplace_back(kMainPackProgressKey, 0);
  for (const auto& [key, value] : defaults) {
    // Presence decides, not the value: a stored 0 is kept like any other number.
    if (store.Test(key)) continue;
    store.Write(key, value);
    store.Flush();
  }
  if (dControl.unlock_Level) SetUnLockAllLevel(store);
}

// Replaces whatever progress is stored, but leaves the gift, coin, star and rating keys as they
// are.
void SetUnLockAllLevel(Store& store) {
  for (int32_t pack = 1; pack <= kCatPacks; ++pack) {
    store.Write(CatPackProgressKey(pack), kCatPackLevels);
    store.Flush();
  }
  store.Write(kMainPackProgressKey, kMainPackLevels);
  store.Flush();
}

}  // namespace sp
