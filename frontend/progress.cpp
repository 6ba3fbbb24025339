/*
 * Brings the progress store to a usable state in a fixed order: optional wipe, defaults for absent
 * keys, optional unlock.
 */
#include "frontend/progress.h"

#include "frontend/progress_rules.h"

namespace sp {

void InitProgressStore(Store& store, const DControl& dControl) {
  // Must precede the loop, which then finds every key absent and writes all the defaults.
  if (dControl.reset) store.DeleteAll();
  static const char* const kKeys[] = {"Ratting", "TopStar", "Hint",   "GiftN8",  "GiftN1",
                                      "GiftN2",  "GiftN3",  "GiftN4", "LevelN1", "LevelN2",
                                      "LevelN3", "LevelN4", "LevelN8"};
  for (const char* key : kKeys) {
    if (store.Test(key)) continue;
    store.Write(key, std::string_view(key) == "Hint" ? 150 : 0);
    store.Flush();
  }
  // Runs last because it overwrites the level keys whatever they hold.
  if (dControl.unlock_Level) SetUnLockAllLevel(store);
}

void SetUnLockAllLevel(Store& store) {
  for (const char* key : {"LevelN1", "LevelN2", "LevelN3", "LevelN4"}) {
    store.Write(key, 60);
    store.Flush();
  }
  store.Write("LevelN8", kMainPackLevels);
  store.Flush();
}

}  // namespace sp
