/*
 * Finds which trigger areas begin to touch and tells the components on both objects. AfterUpdate
 * does this for every body in the collected list, and MoveBody for a single body in mid-frame;
 * both go through Collect, TestPairs and Dispatch in that order. They share `touching_`, the pairs
 * already in contact, and each area's `last_`, the start of its next sweep. Both are brought up to
 * date before Dispatch runs callbacks.
 */
#include "platform/physics/trigger_area.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sp {

namespace {

// Squared distance from the origin to the segment p0-p1.
float SegmentDistance2(Vec2 p0, Vec2 p1) {
  // `t` is the point of the segment nearest the origin, clamped to its ends. From (-5,1) to (5,1)
  // t is 50/100 = 0.5, the point is (0,1) and the result 1. A segment of no length uses p0.
  Vec2 d = p1 - p0;
  float len2 = d.x * d.x + d.y * d.y;
  float t = len2 > 0 ? std::clamp(-(p0.x * d.x + p0.y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
  Vec2 c = p0 + d * t;
  return c.x * c.x + c.y * c.y;
}

// Comparisons are strict, so areas that only share an edge don't overlap. Boxes are axis-aligned.
// A mixed pair measures from the circle's centre to the nearest point of the box.
bool Overlap(const TriggerArea& a, Vec2 pa, const TriggerArea& b, Vec2 pb) {
  using S = TriggerArea::Shape;
  if (a.shape == S::Circle && b.shape == S::Circle) {
    Vec2 d = pa - pb;
    float r = a.radius + b.radius;
    return d.x * d.x + d.y * d.y < r * r;
  }
  if (a.shape == S::Box && b.shape == S::Box)
    return std::abs(pa.x - pb.x) < (a.size.x + b.size.x) / 2 &&
           std::abs(pa.y - pb.y) < (a.size.y + b.size.y) / 2;
  const TriggerArea& box = a.shape == S::Box ? a : b;
  const TriggerArea& circle = a.shape == S::Box ? b : a;
  Vec2 pBox = a.shape == S::Box ? pa : pb, pCircle = a.shape == S::Box ? pb : pa;
  Vec2 h = box.size * 0.5f;
  Vec2 nearest{std::clamp(pCircle.x, pBox.x - h.x, pBox.x + h.x),
               std::clamp(pCircle.y, pBox.y - h.y, pBox.y + h.y)};
  Vec2 d = pCircle - nearest;
  return d.x * d.x + d.y * d.y < circle.radius * circle.radius;
}

float MinExtent(const TriggerArea& t) {
  return t.shape == TriggerArea::Shape::Circle ? t.radius : std::min(t.size.x, t.size.y) / 2;
}

}  // namespace

bool SweptOverlap(const TriggerArea& a, Vec2 a0, Vec2 a1, const TriggerArea& b, Vec2 b0, Vec2 b1) {
  using S = TriggerArea::Shape;
  if (a.shape == S::Circle && b.shape == S::Circle) {
    float r = a.radius + b.radius;
    // Seen from `b`, `a` moves along one straight segment, so its closest approach to the origin
    // decides the result exactly.
    return SegmentDistance2(a0 - b0, a1 - b1) < r * r;
  }
  // Boxes: sample the relative motion finely enough that no overlap is skipped.
  Vec2 rel0 = a0 - b0, rel1 = a1 - b1;
  // The lower bound keeps an area of zero size from causing a division by zero. Two 0.2 boxes give
  // a step of 0.05, so a 10 unit move takes about 200 samples.
  float step = std::max(1e-4f, std::min(MinExtent(a), MinExtent(b)) / 2);
  int n = std::max(1, static_cast<int>(std::ceil((rel1 - rel0).Length() / step)));
  for (int k = 0; k <= n; ++k) {
    float t = static_cast<float>(k) / n;
    if (Overlap(a, a0 + (a1 - a0) * t, b, b0 + (b1 - b0) * t)) return true;
  }
  return false;
}

void ContactSystem::Collect(Engine& e) {
  // Raw pointers are kept between calls, so the version must change whenever an area comes, goes
  // or is switched on or off.
  if (areasVersion_ == e.world.StructureVersion()) return;
  areas_.clear();
  e.world.ForEachShown([&](Object& o) {
    if (auto* t = o.Get<TriggerArea>(); t && t->Enabled()) areas_.push_back(t);
  });
  areasVersion_ = e.world.StructureVersion();
}

void ContactSystem::TestPairs(TriggerArea* a, const std::vector<TriggerArea*>& areas,
                              std::set<std::pair<const TriggerArea*, const TriggerArea*>>& now,
                              std::vector<Begin>& begins) {
  Vec2 a1 = a->object().WorldPosition().xy();
  // Without a last position the sweep has no length, which is how a teleport avoids touching what
  // lies between.
  Vec2 a0 = a->hasLast_ ? a->last_ : a1;
  for (TriggerArea* b : areas) {
    if (a == b || (b->body && b < a)) continue;  // each body pair once
    Vec2 b1 = b->object().WorldPosition().xy();
    Vec2 b0 = b->hasLast_ ? b->last_ : b1;
    std::pair<const TriggerArea*, const TriggerArea*> key{a, b};
    bool touchingNow = Overlap(*a, a1, *b, b1);
    bool was = touching_.count(key) > 0;
    // Only an overlap at the end of the motion is recorded. An area passed right through begins a
    // contact but isn't kept as touching, so a later crossing counts anew.
    if (touchingNow) now.insert(key);
    if (!was && (touchingNow || SweptOverlap(*a, a0, a1, *b, b0, b1))) begins.push_back({a, b});
  }
}

void ContactSystem::Dispatch(const std::vector<Begin>& begins) {
  // Callbacks last: they may hide or destroy the areas.
  for (auto& b : begins) {
    for (auto& c : b.a->object().Components())
      if (c->IsActiveAndEnabled()) c->OnTriggerEnter(b.b->object());
    for (auto& c : b.b->object().Components())
      if (c->IsActiveAndEnabled()) c->OnTriggerEnter(b.a->object());
  }
}

void ContactSystem::MoveBody(TriggerArea& body, Vec3 worldPos) {
  Engine& e = body.engine();
  // Taken before the object moves, so that a first move is swept from where it stood.
  if (!body.hasLast_) {
    body.last_ = body.object().WorldPosition().xy();
    body.hasLast_ = true;
  }
  body.object().SetWorldPosition(worldPos);
  if (!body.IsActiveAndEnabled()) return;
  Collect(e);
  std::set<std::pair<const TriggerArea*, const TriggerArea*>> now;
  std::vector<Begin> begins;
  TestPairs(&body, areas_, now, begins);
  // Added, not replaced, since only this body's pairs were tested. AfterUpdate then won't report
  // them again, and it drops those that have ended.
  for (auto& key : now) touching_.insert(key);
  body.last_ = worldPos.xy();
  Dispatch(begins);
}

void ContactSystem::AfterUpdate(Engine& e) {
  Collect(e);
  std::set<std::pair<const TriggerArea*, const TriggerArea*>> now;
  std::vector<Begin> begins;
  for (TriggerArea* a : areas_)
    if (a->body) TestPairs(a, areas_, now, begins);
  // Replaced only after the loop, because TestPairs compares with the previous set. Pairs that
  // parted drop out and can begin again.
  touching_ = std::move(now);
  for (TriggerArea* t : areas_) {
    t->last_ = t->object().WorldPosition().xy();
    t->hasLast_ = true;
  }
  Dispatch(begins);
}

}  // namespace sp
