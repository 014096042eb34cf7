#pragma once

#include <functional>
#include <string>

class InappPurchaseDelegate;

// Store purchases through the platform side. Every completed transaction goes first to
// the game's ledger, whatever scene is shown, and the store is told to finish it once
// the ledger has stored it; then the one registered delegate (the center while it is
// shown) hears of it. Without a delegate only that notice is dropped.
class InappPurchase {
 public:
  // Credits a transaction once; true once it is stored (credited now or before).
  using Ledger = std::function<bool(const std::string& productId, const std::string& transactionId)>;

  // Product ids: "2000pt", "12000pt", "60000pt", "200000pt". Returns at once.
  static void requestPurchasing(const std::string& productId);

  static void setLedger(Ledger ledger);
  static void setDelegate(InappPurchaseDelegate* delegate);
  // Clears the registration only while `delegate` is the one registered: a scene that is
  // rebuilt registers its new instance before the old one is destroyed.
  static void removeDelegate(const InappPurchaseDelegate* delegate);
  static InappPurchaseDelegate* getDelegate();

  // Asks the store for every transaction it holds unfinished (late, or left by a process
  // that died); they come back through onPurchaseSucceeded.
  static void restoreTransactions();

  // The two entry points the platform side calls on the main thread.
  static void onPurchaseSucceeded(const std::string& productId, const std::string& transactionId);
  static void onPurchaseCancelled();
};
