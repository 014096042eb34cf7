#pragma once

#include <string>

namespace platform {

// The store's side of a purchase on a stage that has one (the desktop's confirm / cancel
// dialog). ask() returns at once; the answer goes, on the main thread, to
// eng::Application::shared().deliverPurchaseResult(success, productId).
class PurchasePrompt {
 public:
  virtual ~PurchasePrompt() = default;
  virtual void ask(const std::string& productId) = 0;
};

}  // namespace platform
