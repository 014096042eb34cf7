#pragma once

#include <memory>
#include <string>

// The platform side of the application as the game sees it: the methods the device
// bridge calls. A stage installs one implementation at start; until then every call
// answers as a missing platform method would (empty text, nothing done).
class HogmireGame {
 public:
  virtual ~HogmireGame() = default;

  virtual std::string getOSVersion() = 0;
  virtual std::string getUUID() = 0;
  // Starts a store purchase and returns at once; the answer comes back through
  // InappPurchase's two entry points on the main thread.
  virtual void requestPurchasing_Java(const std::string& productId) = 0;
  // The game has credited a transaction; the store may forget it.
  virtual void finishTransaction_Java(const std::string& /*transactionId*/) {}
  // Asks the store to deliver every transaction not finished yet, again.
  virtual void restoreTransactions_Java() {}

  static void install(std::shared_ptr<HogmireGame> platform);
  // The installed platform side, or nullptr.
  static HogmireGame* installed();
};
