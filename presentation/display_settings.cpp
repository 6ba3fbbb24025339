/*
 * Joins the store and the system's preference to the rules in display_rules. Each query reads the
 * store afresh, so a press needs no notice to the indicator: the next Update finds the new value.
 * DisplaySwitch both writes and reads the key its setting selects.
 */
#include "presentation/display_settings.h"

#include <optional>
#include <string_view>

#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "presentation/display_rules.h"

namespace sp {

namespace {

// Empty without a store or a stored key, which the rules tell apart from 0: when the system
// prefers reduced motion, empty reads as on and 0 as off.
std::optional<int32_t> Stored(Engine& engine, std::string_view key) {
  Store* store = engine.store;
  if (!store || !store->Test(key)) return std::nullopt;
  return store->Read(key);
}

}  // namespace

bool ReducedMotion(Engine& engine) {
  const SystemPreferences* system = engine.Service<SystemPreferences>();
  return ReducedMotionOn(Stored(engine, kReducedMotionKey), system && system->reducedMotion);
}

bool ClearCues(Engine& engine) {
  return ClearCuesOn(Stored(engine, kClearCuesKey));
}

bool DisplaySwitch::On() {
  return setting == Setting::ReducedMotion ? ReducedMotion(engine()) : ClearCues(engine());
}

void DisplaySwitch::Press() {
  Store* store = engine().store;
  if (!store) return;
  store->Write(setting == Setting::ReducedMotion ? kReducedMotionKey : kClearCuesKey,
               SwitchPressed(On()));
  store->Flush();
}

void DisplaySwitch::Start() {
  if (auto* button = object().Get<Button>()) button->AddListener([this] { Press(); });
}

void DisplaySwitch::Update() {
  if (!indicator) return;
  const bool on = On();
  // SetActive is called only when a child disagrees with the switch, so a settled indicator is
  // left untouched.
  if (Object* off = indicator->Child(0); off && off->ActiveSelf() == on) off->SetActive(!on);
  if (Object* shown = indicator->Child(1); shown && shown->ActiveSelf() != on) shown->SetActive(on);
}

}  // namespace sp
