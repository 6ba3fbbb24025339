#include "shop/shop.h"

#include <string>

#include "levels/store_keys.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"

namespace sp {

void Shop::Awake() {
  RegisterOperation("DisShop", [this] { DisShop(); });
}

void Shop::OnEnable() {
  // An exit asked for while the panel was already closing must not replay when it opens again.
  if (auto* anim = object().Get<Animator>()) anim->ResetTrigger("Out");
}

void Shop::DisShop() {
  if (close) close();
}

void ShopBalance::Update() {
  if (text && engine().store) text->text = std::to_string(engine().store->Read(kCoinsKey));
}

}  // namespace sp
