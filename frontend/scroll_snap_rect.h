#pragma once
// The paged level scrollers: pages of level buttons laid out side by side (or stacked) in a
// scroll view, snapping to a page after a drag, with optional previous/next buttons and page
// icons, opening on the page that holds the next level to play. The two variants differ only in
// the progress key they read and the number of pages they expect.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/store_keys.h"
#include "platform/core/component.h"
#include "platform/render/graphic.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"

namespace sp {

// Sits on the scroll view's object; the pages are the children of the scroll view's content.
class ScrollSnapBase : public Component {
 public:
  int32_t TypeN = 0;
  int32_t startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;
  int32_t fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  Button* prevButton = nullptr;
  Button* nextButton = nullptr;
  // Page icon images; an icon takes its image's natural size (the mesh bounds).
  MeshRef unselectedPage;
  MeshRef selectedPage;
  Object* pageSelectionIcons = nullptr;
  int32_t _fastSwipeThresholdMaxLimit = 0;
  ScrollRect* _scrollRectComponent = nullptr;
  Object* _scrollRectRect = nullptr;
  Object* _container = nullptr;
  bool _horizontal = true;
  int32_t _pageCount = 0;
  int32_t _currentPage = 0;
  bool _lerp = false;
  Vec2 _lerpTo;
  std::vector<Vec2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  Vec2 _startPosition;
  bool _showPageSelection = false;
  int32_t _previousPageSelectionIndex = -1;
  std::vector<Sprite*> _pageSelectionImages;  // null where a child has no image
  bool isOne = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void NextScreen() { LerpToPage(_currentPage + 1); }
  void PreviousScreen() { LerpToPage(_currentPage - 1); }
  void SetPage(int page);
  void LerpToPage(int page);
  int GetNearestPage() const;
  void SetPageSelection(int page);
  // Shows the previous and next buttons only where they lead to a page.
  void ShowPageArrows();
  void SetSlectPosition(int c);
  void SetSlect(int c);
  void SetPagePositions();
  void InitPageSelection();

  void OnBeginDrag();
  void OnDrag();
  void OnEndDrag();

 protected:
  // The variant's table: the progress key (empty: none, no page change) and its page count.
  virtual std::string ProgressKey() const = 0;
  virtual int ExpectedPages() const = 0;

 private:
  // Page p holds levels 20p + 1 .. 20p + 20; -1 when c is beyond the pack.
  int PageForProgress(int c) const;
  // The stored progress of the variant's pack; none when it has no key.
  std::optional<int> StoredProgress() const;
  Vec2 ContainerPosition() const { return _container->localPosition.xy(); }
  void PlaceContainer(Vec2 p) {
    _container->localPosition.x = p.x, _container->localPosition.y = p.y;
  }
};

// The main 80-level pack.
class ScrollSnapRect final : public ScrollSnapBase {
 protected:
  std::string ProgressKey() const override { return std::string(kMainPackProgressKey); }
  int ExpectedPages() const override { return 4; }
};

// A 60-level pack, chosen by TypeN (1..4).
class ScrollSnapRect_2 final : public ScrollSnapBase {
 protected:
  std::string ProgressKey() const override {
    return TypeN >= 1 && TypeN <= 4 ? CatPackProgressKey(TypeN) : std::string();
  }
  int ExpectedPages() const override { return 3; }
};

}  // namespace sp
