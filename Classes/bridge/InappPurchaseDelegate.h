#pragma once

#include <string>

// Receives store purchase results. The center scene implements it while it is shown.
class InappPurchaseDelegate {
 public:
  virtual ~InappPurchaseDelegate() = default;
  virtual void onSuccess(const std::string& /*productId*/) {}
  virtual void onCancel() {}
};
