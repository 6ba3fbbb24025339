// Coins and the shop panel.
#include <string>

#include "frontend/manager_canvas.h"
#include "levels/store_keys.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "shop/manager_shop.h"
#include "shop/shop_rules.h"

namespace sp {

void ManagerCanvas::SetTextHint() {
  if (textHint) textHint->text = std::to_string(engine().store->Read(kCoinsKey));
}

void ManagerCanvas::SetTextHint(int32_t minus) {
  Store& store = *engine().store;
  // The cost is passed as a positive number and negated here, so a call with 5 adds -5 to the
  // stored coins.
  store.Write(kCoinsKey, AddCoins(store.Read(kCoinsKey), -minus));
  store.Flush();
  // The label is read back from the store, so this must follow the write.
  SetTextHint();
}

void ManagerCanvas::SetTextHintPlus(int32_t plus) {
  Store& store = *engine().store;
  store.Write(kCoinsKey, AddCoins(store.Read(kCoinsKey), plus));
  store.Flush();
  SetTextHint();
}

void ManagerCanvas::EnbShop() {
  OpenShop(ShopNote::TooFewCoins);
}

void ManagerCanvas::OpenShop(ShopNote why) {
  // A call while the panel is open changes neither its note nor its animation.
  if (!objShopPanel || objShopPanel->ActiveSelf()) return;
  if (ManagerShop::Instance) ManagerShop::Instance->Note(why);
  indexRandomShop = engine().random.Range(1, 4);
  objShopPanel->SetActive(true);
  if (animShop) animShop->SetInteger("Int", indexRandomShop);
  // Scaled time stays stopped until DisShop sets it back to 1; OutShop only triggers the closing
  // animation and leaves the panel active.
  world().time.timeScale = 0;
}

void ManagerCanvas::OutShop() {
  if (!animShop) return;
  animShop->SetInteger("Int", 0);
  animShop->SetTrigger("Out");
}

void ManagerCanvas::DisShop() {
  world().time.timeScale = 1;
  if (objShopPanel) objShopPanel->SetActive(false);
}

}  // namespace sp
