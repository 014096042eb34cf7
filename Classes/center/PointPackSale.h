#pragma once

#include <optional>
#include <string>

// The center's one point purchase waiting for the store, from the request to the store's
// answer or the end of the wait. It credits nothing: the ledger credits every success
// the store reports (PointPackLedger), pending or not.
class PointPackSale {
 public:
  // How long the store may take to answer before the center stops waiting (its dialog
  // may have gone without a word); a later answer is still credited.
  static constexpr float kAnswerTimeout = 120;

  // Marks the purchase pending; false (and nothing asked) while one is pending already.
  bool start(const std::string& productId);
  bool pending() const { return pending_.has_value(); }
  const std::string& productId() const { return *pending_; }

  // The store answered, or the wait ran out: the pending purchase ends. False when none
  // was pending.
  bool end();

 private:
  std::optional<std::string> pending_;
};
