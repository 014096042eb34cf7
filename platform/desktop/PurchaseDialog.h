#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/PurchasePrompt.h"

namespace platform {

// The desktop's store: ask() only queues the product. The stage puts its confirm / cancel
// question up in the game window between frames and answers from there, on the main
// thread, as a phone's store answers later.
class PurchaseDialog : public PurchasePrompt {
 public:
  // Products asked for and not answered yet; shared with the stage that shows them.
  using Queue = std::deque<std::string>;

  explicit PurchaseDialog(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
  void ask(const std::string& productId) override { queue_->push_back(productId); }

 private:
  std::shared_ptr<Queue> queue_;
};

}  // namespace platform
