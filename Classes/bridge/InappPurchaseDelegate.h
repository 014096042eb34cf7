#pragma once

#include <string>

// Hears of store purchase results (already credited by the ledger). The center scene
// implements it while it is shown.
class InappPurchaseDelegate {
 public:
  virtual ~InappPurchaseDelegate() = default;
  virtual void onSuccess(const std::string& /*productId*/) {}
  virtual void onCancel() {}
};
