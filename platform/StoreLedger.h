#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The stand-in store's own book, kept like a real store keeps it: every purchase it
// charged gets a transaction id and stays unfinished until the game says it has
// credited it. Unfinished transactions are delivered again when the game asks (at its
// start). The book is one small file replaced atomically ("store_ledger.json").
class StoreLedger {
 public:
  static constexpr const char* kFileName = "store_ledger.json";

  struct Transaction {
    std::string id;
    std::string productId;
    bool operator==(const Transaction&) const = default;
  };

  explicit StoreLedger(std::string directory);

  // The store took the money for `productId`: the transaction, named `id` when the
  // store named it already (a delivery repeated) or given a new random id. Nothing when
  // the book could not be written: then the purchase did not happen.
  std::optional<Transaction> charge(const std::string& productId, const std::string& id);
  // The game credited it; false when the book could not be written (it stays unfinished).
  bool finish(const std::string& id);

  const std::vector<Transaction>& unfinished() const { return unfinished_; }
  // Every purchase the store ever charged on this book.
  long long charged() const { return charged_; }

 private:
  void load();
  bool save() const;
  std::string path() const;

  std::string directory_;
  std::vector<Transaction> unfinished_;
  long long charged_ = 0;
};

}  // namespace platform
