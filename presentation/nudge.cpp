/*
 * Builds a one-off clip around the object's present place and scale and plays it through the
 * Animator. Answer records the rest pose that Rest later puts back, and the state's name tells the
 * other methods which of the two clips is on.
 */
#include "presentation/nudge.h"

#include <algorithm>
#include <string_view>

#include "presentation/display_rules.h"
#include "presentation/display_settings.h"

namespace sp {

namespace {

constexpr const char* kShake = "shake";
constexpr const char* kFlash = "flash";

}  // namespace

bool Nudge::Running() const {
  return (State() == kShake || State() == kFlash) && StateTime() < kNudgeSeconds;
}

void Nudge::Answer() {
  // A second refusal during one starts it again from the same rest.
  if (Running()) Rest();
  // Read only after Rest has undone a running shake; otherwise an x caught mid-swing, say 50 for a
  // rest of 40, would become the new rest.
  restX_ = object().localPosition.x;
  restScale_ = object().localScale.x;
  using P = AnimTrack::Prop;
  AnimClip clip{ReducedMotion(engine()) ? kFlash : kShake, kNudgeSeconds, false, "", {}, {}};
  if (clip.name == kFlash) {
    if (!flash.empty()) clip.tracks.push_back({flash, P::Shown, {{0, 1}, {kNudgeSeconds, 0}}});
  } else {
    AnimTrack x{"", P::PosX, {}}, scale{"", P::Scale, {}};
    for (const NudgeKey& k : NudgeShake()) {
      // Keys hold absolute values: rest x 40 gives 50, then 30.
      x.keys.push_back({k.t, restX_ + k.dx});
      scale.keys.push_back({k.t, restScale_ * k.scale});
    }
    clip.tracks = {std::move(x), std::move(scale)};
  }
  clips = {std::move(clip)};
  Play(clips.front().name);
}

void AnswerRefused(Object* control) {
  if (Nudge* nudge = control ? control->Get<Nudge>() : nullptr) nudge->Answer();
}

void Nudge::Update() {
  // The clip has set the rest pose at its end; from then on the object is its owner's again.
  if ((State() == kShake || State() == kFlash) && StateTime() >= kNudgeSeconds) Play("");
}

void Nudge::Rest() {
  // Only a shake moves the object, so after a flash or while idle a stale restX_ must not
  // overwrite its owner's place.
  if (State() == kShake) {
    object().localPosition.x = restX_;
    object().localScale = {restScale_, restScale_};
  }
  Object* f = flash.empty() ? nullptr : &object();
  for (size_t start = 0; f && start < flash.size();) {
    // For "Cover/Flash" the steps are "Cover", then "Flash"; with no further slash, min turns npos
    // into the length.
    const size_t end = std::min(flash.find('/', start), flash.size());
    f = f->FindChild(std::string_view(flash).substr(start, end - start));
    start = end + 1;
  }
  if (f) f->SetActive(false);
  Play("");
}

}  // namespace sp
