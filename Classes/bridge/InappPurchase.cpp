#include "bridge/InappPurchase.h"

#include "bridge/HogmireGame.h"
#include "bridge/InappPurchaseDelegate.h"
#include "engine/base/Log.h"

namespace {

InappPurchaseDelegate*& registered() {
  static InappPurchaseDelegate* delegate = nullptr;
  return delegate;
}

}  // namespace

void InappPurchase::requestPurchasing(const std::string& productId) {
  HogmireGame* platform = HogmireGame::installed();
  if (!platform) {
    eng::log("InappPurchase: no platform side, purchase of %s not started", productId.c_str());
    return;
  }
  platform->requestPurchasing_Java(productId);
}

void InappPurchase::setDelegate(InappPurchaseDelegate* delegate) { registered() = delegate; }

void InappPurchase::removeDelegate(const InappPurchaseDelegate* delegate) {
  if (registered() == delegate) registered() = nullptr;
}

InappPurchaseDelegate* InappPurchase::getDelegate() { return registered(); }

void InappPurchase::onPurchaseSucceeded(const std::string& productId) {
  InappPurchaseDelegate* delegate = registered();
  if (!delegate) {
    eng::log("purchase success %s dropped: no delegate", productId.c_str());
    return;
  }
  delegate->onSuccess(productId);
}

void InappPurchase::onPurchaseCancelled() {
  InappPurchaseDelegate* delegate = registered();
  if (!delegate) {
    eng::log("purchase cancel dropped: no delegate");
    return;
  }
  delegate->onCancel();
}
