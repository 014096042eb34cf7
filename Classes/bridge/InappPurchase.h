#pragma once

#include <string>

class InappPurchaseDelegate;

// Store purchases through the platform side. One delegate at a time receives results;
// a result that arrives while none is registered is dropped.
class InappPurchase {
 public:
  // Product ids: "2000pt", "12000pt", "60000pt", "200000pt". Returns at once.
  static void requestPurchasing(const std::string& productId);

  static void setDelegate(InappPurchaseDelegate* delegate);
  // Clears the registration only while `delegate` is the one registered: a scene that is
  // rebuilt registers its new instance before the old one is destroyed.
  static void removeDelegate(const InappPurchaseDelegate* delegate);
  static InappPurchaseDelegate* getDelegate();

  // The two entry points the platform side calls on the main thread.
  static void onPurchaseSucceeded(const std::string& productId);
  static void onPurchaseCancelled();
};
