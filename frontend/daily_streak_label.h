#pragma once
// A label that shows the daily puzzle's streak as it stands today, read from the stored
// "DailyLastDay" and "DailyStreak" while it is shown: nothing once a day was missed. A title
// beside it may move between its place alone and its place over the streak.
#include "levels/daily_rules.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sp {

class Store;
class Text;

// The streak as the store holds it: DailyLastDay, DailyStreak and DailyLastZone.
DailyStreak StoredDailyStreak(Store& store);

class DailyStreakLabel : public Component {
 public:
  Text* text = nullptr;
  Object* title = nullptr;  // null: nothing moves
  Vec2 titleY;              // x: the title's height alone, y: over a streak

  void Update() override;
};

}  // namespace sp
