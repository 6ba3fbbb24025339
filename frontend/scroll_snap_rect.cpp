/*
 * Pages a scroll view of level lists, one child of the content per page. Start lays the pages out
 * and records, for each, the container position that centres it; all later movement picks from
 * those positions. Stored progress chooses the page shown at start and on later enables, while
 * arrows and drags set a target that Update glides to. The page icons follow the page nearest to
 * the container.
 */
#include "frontend/scroll_snap_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace sp {

namespace {

constexpr int kLevelsPerPage = 20;

// Left squared because comparing distances needs no root; limits compared with it must be squared
// too.
float DistanceSquared(Vec2 a, Vec2 b) {
  Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

// Empty when there is no key, no store or no stored value; callers then leave the page and icons
// alone.
std::optional<int> ScrollSnapBase::StoredProgress() const {
  std::string key = ProgressKey();
  if (key.empty() || !engine().store) return std::nullopt;
  return engine().store->Read(key);
}

// Progress counts completed levels, so the division gives the page of the next one: 19 stays on
// page 0, while 20 gives page 1, which starts with level 21. A result of -1 means there is no page
// to choose.
int ScrollSnapBase::PageForProgress(int c) const {
  int pages = ExpectedPages();
  if (pages <= 0) return -1;
  // A complete pack stays on its last page, and so does a progress past the pack's end (a
  // hand-edited store), which would otherwise leave the view between two pages.
  return std::min(std::max(c, 0) / kLevelsPerPage, pages - 1);
}

// The order matters: SetPage does nothing until SetPagePositions has filled the positions, and
// SetPageSelection does nothing until InitPageSelection has collected the icons.
void ScrollSnapBase::Start() {
  _scrollRectComponent = object().Get<ScrollRect>();
  _scrollRectRect = &object();
  _container = _scrollRectComponent ? _scrollRectComponent->content : nullptr;
  if (!_container) return;  // not a scroll view: nothing to page
  _pageCount = _container->ChildCount();

  if (_scrollRectComponent->vertical && !_scrollRectComponent->horizontal) {
    _horizontal = false;
  } else {
    _horizontal = true;
    if (_scrollRectComponent->vertical == _scrollRectComponent->horizontal)
      engine().log.Warning(
          "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
  }

  _lerp = false;
  SetPagePositions();
  if (auto c = StoredProgress()) SetSlectPosition(*c);
  InitPageSelection();
  if (nextButton) nextButton->AddListener([this] { NextScreen(); });
  if (prevButton) prevButton->AddListener([this] { PreviousScreen(); });
  if (auto c = StoredProgress()) SetSlect(*c);

  _scrollRectComponent->onBeginDrag.push_back([this] { OnBeginDrag(); });
  _scrollRectComponent->onDrag.push_back([this] { OnDrag(); });
  _scrollRectComponent->onEndDrag.push_back([this] { OnEndDrag(); });
}

// The first enable only sets the flag and leaves the initial placement to Start.
void ScrollSnapBase::OnEnable() {
  if (!isOne) {
    isOne = true;
    return;
  }
  // Progress may have moved on since the list was last shown.
  if (auto c = StoredProgress()) {
    SetSlectPosition(*c);
    SetSlect(*c);
  }
}

void ScrollSnapBase::SetPagePositions() {
  if (!_container) return;
  // Whole units, as the layout has always worked.
  int s = static_cast<int>(_horizontal ? _scrollRectRect->rectSize.x : _scrollRectRect->rectSize.y);
  // A drag of a full page or more is not treated as a swipe; OnEndDrag snaps it to the nearest
  // page.
  _fastSwipeThresholdMaxLimit = s;
  int length = s * _pageCount;
  if (_horizontal) {
    _container->rectSize = {static_cast<float>(length), 0};
    PlaceContainer({static_cast<float>(length / 2), 0});
  } else {
    _container->rectSize = {0, static_cast<float>(length)};
    PlaceContainer({0, static_cast<float>(length / 2)});
  }
  _pagePositions.clear();
  for (int i = 0; i < _pageCount; ++i) {
    // Page centres lie around the container's middle, left to right or top to bottom. Three pages
    // 800 wide give a length of 2400 and centres at -800, 0 and 800.
    Vec2 p = _horizontal ? Vec2{static_cast<float>(s / 2 - length / 2 + i * s), 0}
                         : Vec2{0, static_cast<float>(length / 2 - s / 2 - i * s)};
    Object* page = _container->Child(i);
    page->localPosition.x = p.x;
    page->localPosition.y = p.y;
    // Negated because the container moves the opposite way to bring a page to the centre: the page
    // at -800 needs the container at 800.
    _pagePositions.push_back(Vec2{} - p);
  }
}

void ScrollSnapBase::SetPage(int page) {
  if (_pagePositions.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(_pagePositions.size()) - 1);
  PlaceContainer(_pagePositions[page]);
  _currentPage = page;
  ShowPageArrows();
}

// _currentPage becomes the target at once, before the glide ends, so a second quick press of an
// arrow counts from the new page.
void ScrollSnapBase::LerpToPage(int page) {
  if (_pagePositions.empty()) return;
  page = std::clamp(page, 0, static_cast<int>(_pagePositions.size()) - 1);
  _lerpTo = _pagePositions[page];
  _lerp = true;
  _currentPage = page;
  ShowPageArrows();
}

void ScrollSnapBase::ShowPageArrows() {
  // An arrow that would lead past the first or the last page is hidden rather than dead.
  const int last = static_cast<int>(_pagePositions.size()) - 1;
  auto show = [](Button* b, bool on) {
    if (b && b->object().ActiveSelf() != on) b->object().SetActive(on);
  };
  show(prevButton, _currentPage > 0);
  show(nextButton, _currentPage < last);
}

// Strict comparison lets the lower index win when two pages are equally near.
int ScrollSnapBase::GetNearestPage() const {
  if (_pagePositions.empty()) return _currentPage;
  Vec2 at = ContainerPosition();
  int nearest = 0;
  for (int i = 1; i < static_cast<int>(_pagePositions.size()); ++i)
    if (DistanceSquared(_pagePositions[i], at) < DistanceSquared(_pagePositions[nearest], at))
      nearest = i;
  return nearest;
}

void ScrollSnapBase::SetSlectPosition(int c) {
  int page = PageForProgress(c);
  if (page < 0) return;
  startingPage = page;
  SetPage(page);
}

// Separate from SetSlectPosition because Start places the page before the icons exist.
void ScrollSnapBase::SetSlect(int c) {
  int page = PageForProgress(c);
  if (page >= 0) SetPageSelection(page);
}

// Icons are used only when both images are set and there is exactly one icon per page.
void ScrollSnapBase::InitPageSelection() {
  _showPageSelection = unselectedPage && selectedPage;
  if (!_showPageSelection) return;
  if (pageSelectionIcons && pageSelectionIcons->ChildCount() == _pageCount) {
    // -1 matches no icon, so the first selection has no earlier one to restore.
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < _pageCount; ++i) {
      Sprite* image = pageSelectionIcons->Child(i)->Get<Sprite>();
      if (!image)
        engine().log.Warning("Page selection icon at position " + std::to_string(i) +
                             " is missing Image component");
      // A missing image is stored as null too, which keeps icon indices equal to page indices.
      _pageSelectionImages.push_back(image);
    }
  } else {
    engine().log.Warning(
        "Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
  }
}

// Returning early for an unchanged page makes this cheap to call on every frame of a glide or
// drag.
void ScrollSnapBase::SetPageSelection(int page) {
  if (!_showPageSelection || page == _previousPageSelectionIndex) return;
  auto show = [this](int index, const MeshRef& image) {
    if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return;
    Sprite* icon = _pageSelectionImages[index];
    if (!icon || !image) return;
    icon->mesh = image;
    icon->object().rectSize = image->max - image->min;
  };
  show(_previousPageSelectionIndex, unselectedPage);
  show(page, selectedPage);
  _previousPageSelectionIndex = page;
}

void ScrollSnapBase::Update() {
  if (!_lerp) return;
  // The cap makes a long frame land on the target instead of passing it: a rate of 10 covers a
  // fifth of the way in 0.02 s, but would give 2.5 in 0.25 s.
  float t = std::min(decelerationRate * world().time.deltaTime, 1.0f);
  Vec2 at = ContainerPosition();
  at = at + (_lerpTo - at) * t;
  PlaceContainer(at);
  // Each step covers only a fraction of the rest, so the glide is finished by hand once within
  // half a unit (0.25 squared). Clearing the velocity keeps leftover scroll motion from carrying
  // the view off the page.
  if (DistanceSquared(at, _lerpTo) < 0.25f) {
    PlaceContainer(_lerpTo);
    _lerp = false;
    _scrollRectComponent->velocity = {};
  }
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapBase::OnBeginDrag() {
  // Stops a running glide, which would otherwise pull the container against the drag.
  _lerp = false;
  _dragging = false;
}

void ScrollSnapBase::OnDrag() {
  // The first drag event, not the begin event, records the time and position that OnEndDrag
  // measures from.
  if (!_dragging) {
    _dragging = true;
    _timeStamp = static_cast<float>(world().time.realtimeSinceStartup);
    _startPosition = ContainerPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void ScrollSnapBase::OnEndDrag() {
  // Positive means forward on either axis: content moved left, or up. From x 800 to 650, d is 150
  // and the next page is due.
  float d = _horizontal ? _startPosition.x - _container->localPosition.x
                        : _container->localPosition.y - _startPosition.y;
  float elapsed = static_cast<float>(world().time.realtimeSinceStartup) - _timeStamp;
  // A quick, short flick turns one page even if the current one is still nearest; LerpToPage
  // clamps the step at both ends.
  if (elapsed < fastSwipeThresholdTime && std::abs(d) > fastSwipeThresholdDistance &&
      std::abs(d) < _fastSwipeThresholdMaxLimit) {
    LerpToPage(d > 0 ? _currentPage + 1 : _currentPage - 1);
  } else {
    LerpToPage(GetNearestPage());
  }
  _dragging = false;
}

}  // namespace sp
