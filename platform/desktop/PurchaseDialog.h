#pragma once

#include <sys/types.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/PurchasePrompt.h"

namespace platform {

// The desktop's store: a confirm / cancel dialog for each purchase the game starts. ask()
// only queues the product; the stage shows the dialog between frames and the answer goes
// to the game from there, on the main thread, as a phone's store answers later.
//
// The dialog is shown by a helper process, this program started again with
// "--store-dialog": SDL's X11 message box forks the calling process, and a fork of the
// running game (with its network and sound threads) can hang in the child, which froze
// the game for good. The game keeps drawing while the helper is up; a helper that gives
// no answer within kAnswerSeconds is ended and the purchase cancelled.
struct StoreDialog {
  pid_t helper = 0;  // 0: no dialog up
  std::string productId;
  double startedAt = 0;
};

class PurchaseDialog : public PurchasePrompt {
 public:
  // Products asked for and not answered yet; shared with the stage that shows them.
  using Queue = std::deque<std::string>;

  // The helper's exit codes.
  static constexpr int kBought = 10;
  static constexpr int kCancelled = 11;
  static constexpr int kNotShown = 12;
  static constexpr double kAnswerSeconds = 120;

  explicit PurchaseDialog(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}
  void ask(const std::string& productId) override { queue_->push_back(productId); }

  // Once a frame: delivers the answer of the dialog that is up, or shows the next queued
  // product's. `now` is any clock in seconds. `program` answers "--store-dialog".
  static void answerPending(Queue& queue, StoreDialog& dialog, double now,
                            const std::string& program = "/proc/self/exe");

  // The helper's side: argv is {program, "--store-dialog", title, message, buy, cancel}.
  static int runHelper(int argc, char** argv);

 private:
  std::shared_ptr<Queue> queue_;
};

}  // namespace platform
