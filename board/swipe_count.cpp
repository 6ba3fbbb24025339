#include "board/swipe_count.h"

#include "board/manager_map.h"
#include "board/swipe_rules.h"
#include "frontend/manager_canvas.h"

namespace sp {

void SwipeCount::Update() {
  const ManagerCanvas* front = ManagerCanvas::Instance;
  const Manager_Map* map = Manager_Map::Instance;
  const bool slide = map && (!front || front->boardMode == &kSlideMode);
  if (card && card->ActiveSelf() != slide) card->SetActive(slide);
  if (!slide || !text) return;
  std::string shown = SwipesText(static_cast<int32_t>(map->slides.size()));
  if (text->text != shown) text->text = std::move(shown);
}

}  // namespace sp
