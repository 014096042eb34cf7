// The point packs of the center: the four pack buttons and the store's answers.
#include "bridge/InappPurchase.h"
#include "center/CenterLayer.h"
#include "center/PointPackSale.h"
#include "center/PointPacks.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "store/SettingsKeys.h"

namespace {

constexpr float kPackPadding = 20;
constexpr float kCreditShownAfter = 0.1f;

}  // namespace

void CenterLayer::pointBuyBtn() {
  auto page = openSubPage("titlebar10_1.png");
  if (!page) return;
  auto menu = eng::Menu::create();
  for (const PointPacks::Pack& pack : PointPacks::all()) {
    const std::string id = pack.productId;
    auto item =
        eng::MenuItemImage::create(PointPacks::buttonPicture(pack, false), PointPacks::buttonPicture(pack, true),
                                   [this, id](eng::MenuItemImage*) { pushPointBuyBtn(id); });
    if (!item) {
      eng::log("point pack %s picture is missing", id.c_str());
      return;
    }
    menu->addItem(item, 0, pack.button);
  }
  menu->alignItemsVerticallyWithPadding(kPackPadding);
  menu->setPosition(160, 230 + shift() / 2);
  page->addChild(menu, 2, kPackMenuTag);
}

void CenterLayer::pushPointBuyBtn(const std::string& productId) {
  if (!pointSale_.start(productId)) return;
  clickSound();
  // Nothing leaves the scene until the store answers, the back key included: the answer
  // is credited here. The store's own dialog is what the player sees. The scene waits for
  // it, but not for ever.
  modals().open({.kind = kPurchaseKind, .node = eng::Node::create(), .rests = everyMenu()});
  scheduleOnce([this](float) { pointBuyTimeout(); }, PointPackSale::kAnswerTimeout, "pointBuyTimeout");
  InappPurchase::requestPurchasing(productId);
}

// The ledger has credited it already, asked for here or not; the label follows.
void CenterLayer::onSuccess(const std::string& productId) {
  eng::log("billtestpurchase success %s", productId.c_str());
  pointSale_.end();
  unschedule("pointBuyTimeout");
  scheduleOnce([this](float) { pointLabelChange(); }, kCreditShownAfter, "pointLabelChange");
}

void CenterLayer::onCancel() {
  eng::log("billtestpurchase cancel");
  if (!pointSale_.end()) return;
  // Left open, the scene would never answer again: the store's dialog is gone.
  endPointPurchase();
}

void CenterLayer::pointBuyTimeout() {
  if (!pointSale_.pending()) return;
  eng::log("point purchase of %s not answered; no longer waiting", pointSale_.productId().c_str());
  pointSale_.end();
  endPointPurchase();
}

void CenterLayer::endPointPurchase() {
  unschedule("pointBuyTimeout");
  modals().close(kPurchaseKind);
}

void CenterLayer::pointLabelChange() {
  showPoints(Settings::get(SettingsKeys::point_key));
  endPointPurchase();
}
