#pragma once

#include <optional>
#include <string>

// One store purchase of a point pack at a time, from the request to the store's answer.
// Only an answer to a purchase this sale started credits anything: a success delivered
// twice, or one nobody asked for, leaves the points alone.
class PointPackSale {
 public:
  // What a success did.
  struct Credit {
    bool answered = false;  // it ended the pending purchase
    int amount = 0;         // points added (0 for a product not sold here)
    int points = 0;         // the stored points afterwards
  };

  // Marks the purchase pending; false (and nothing asked) while one is pending already.
  bool start(const std::string& productId);
  bool pending() const { return pending_.has_value(); }

  Credit succeed(const std::string& productId);
  // The store gave up; the pending purchase ends and nothing is credited.
  bool cancel();

 private:
  std::optional<std::string> pending_;
};
