/*
 * Carries purchase requests to the platform side and brings the results back. A request returns no
 * result; that arrives later through one of the two entry points. The ledger and the delegate live
 * in function-local statics, so they stay set across scene changes until replaced or removed.
 */
#include "bridge/InappPurchase.h"

#include "bridge/HogmireGame.h"
#include "bridge/InappPurchaseDelegate.h"
#include "engine/base/Log.h"

namespace {

// Returns a reference so that setting, removing and reading share one slot. The raw pointer owns
// nothing, so a delegate has to be removed before it is destroyed.
InappPurchaseDelegate*& registered() {
  static InappPurchaseDelegate* delegate = nullptr;
  return delegate;
}

// Empty until setLedger is called. onPurchaseSucceeded tests for that first, because calling an
// empty std::function throws.
InappPurchase::Ledger& ledger() {
  static InappPurchase::Ledger installed;
  return installed;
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

void InappPurchase::setLedger(Ledger credit) { ledger() = std::move(credit); }

void InappPurchase::setDelegate(InappPurchaseDelegate* delegate) { registered() = delegate; }

void InappPurchase::removeDelegate(const InappPurchaseDelegate* delegate) {
  if (registered() == delegate) registered() = nullptr;
}

InappPurchaseDelegate* InappPurchase::getDelegate() { return registered(); }

void InappPurchase::restoreTransactions() {
  if (HogmireGame* platform = HogmireGame::installed()) platform->restoreTransactions_Java();
}

void InappPurchase::onPurchaseSucceeded(const std::string& productId, const std::string& transactionId) {
  // Unfinished, the store keeps the transaction and delivers it again at the next start.
  if (!ledger()) {
    eng::log("purchase %s left unfinished: no ledger", productId.c_str());
  } else if (ledger()(productId, transactionId)) {
    if (HogmireGame* platform = HogmireGame::installed()) platform->finishTransaction_Java(transactionId);
  }
  // Read after the ledger has run, so a delegate changed during crediting is the one that is told.
  InappPurchaseDelegate* delegate = registered();
  if (!delegate) {
    eng::log("purchase success %s: no delegate to tell", productId.c_str());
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
