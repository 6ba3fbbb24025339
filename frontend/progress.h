#pragma once
// Start-up of the progress store: the development switches and the defaults of absent keys.
#include "levels/design_records.h"
#include "platform/store/store.h"

namespace sp {

// Runs once when the front end is created: `reset` wipes the store, absent keys get their
// defaults (each written and flushed at once, present keys untouched), `unlock_Level` unlocks all.
void InitProgressStore(Store& store, const DControl& dControl);
// Every 60-level pack at 60 and the main pack at 80.
void SetUnLockAllLevel(Store& store);

}  // namespace sp
