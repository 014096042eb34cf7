#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/PurchasePrompt.h"

namespace platform {

// The desktop's store: a confirm / cancel dialog for each purchase the game starts. ask()
// only queues the product; the stage shows the dialog between frames and the answer goes
// to the game from there, on the main thread, as a phone's store answers later.
class PurchaseDialog : public PurchasePrompt {
 public:
  // Products asked for and not answered yet; shared with the stage that shows them.
  using Queue = std::deque<std::string>;

  explicit PurchaseDialog(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
  void ask(const std::string& productId) override { queue_->push_back(productId); }

  // Shows each queued product's dialog in turn and delivers its answer.
  static void answerPending(Queue& queue, SDL_Window* parent);
  // True for "buy", false for "cancel" (or when the dialog could not be shown).
  static bool confirm(const std::string& productId, SDL_Window* parent);

 private:
  std::shared_ptr<Queue> queue_;
};

}  // namespace platform
