/*
 * Reads the stored streak afresh on every update, so a win or a change of day reaches the label
 * without any notification.
 */
#include "frontend/daily_streak_label.h"

#include "frontend/manager_canvas.h"
#include "levels/daily_rules.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/render/graphic.h"
#include "platform/store/store.h"

namespace sp {

DailyStreak StoredDailyStreak(Store& store) {
  return {store.Read(kDailyLastDayKey), store.Read(kDailyStreakKey), store.Read(kDailyLastZoneKey)};
}

void DailyStreakLabel::Update() {
  const ManagerCanvas* front = ManagerCanvas::Instance;
  Store* store = engine().store;
  if (!text || !front || !store) return;
  std::string shown = StreakText(StreakOn(StoredDailyStreak(*store), front->Today()));
  if (title) title->localPosition.y = shown.empty() ? titleY.x : titleY.y;
  // Stays last: the move leaves shown unspecified, and the title's height above depends on it.
  if (text->text != shown) text->text = std::move(shown);
}

}  // namespace sp
