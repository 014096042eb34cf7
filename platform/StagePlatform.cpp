/*
 * Connects the device bridge, the engine's handlers and the store ledger. A purchase goes from
 * requestPurchasing_Java() to the prompt, its answer comes back through the purchase handler, and
 * a success is charged in the ledger before InappPurchase hears of it. finishTransaction_Java()
 * then closes it in the ledger, and restoreTransactions_Java() reports again those still open.
 * Message-box commands take a separate path through performCommand().
 */
#include "platform/StagePlatform.h"

#include "bridge/InappPurchase.h"
#include "engine/app/Application.h"
#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "platform/DeviceId.h"
#include "platform/PlatformCommand.h"

namespace platform {

std::shared_ptr<StagePlatform> StagePlatform::start(Config config, std::unique_ptr<UrlOpener> opener) {
  auto side = std::make_shared<StagePlatform>(std::move(config), std::move(opener));
  HogmireGame::install(side);
  // The handlers hold a weak reference so that they do not keep this object alive; once it is
  // gone, their calls do nothing.
  const std::weak_ptr<StagePlatform> weak = side;
  eng::Application& app = eng::Application::shared();
  app.setMessageBoxHandler([weak](const std::string& title, const std::string& text) {
    if (auto self = weak.lock()) self->performCommand(title, text);
  });
  app.setPurchaseHandler([weak](bool success, const std::string& productId, const std::string& transactionId) {
    if (auto self = weak.lock()) self->deliverPurchaseResult(success, productId, transactionId);
  });
  return side;
}

// The cast gives nullptr both when nothing is installed and when the installed object is of
// another type.
StagePlatform* StagePlatform::current() { return dynamic_cast<StagePlatform*>(HogmireGame::installed()); }

// The ledger must read config_.writableDir, since the parameter has been moved from by then. This
// relies on config_ being declared before ledger_, as members are initialised in declaration
// order.
StagePlatform::StagePlatform(Config config, std::unique_ptr<UrlOpener> opener)
    : config_(std::move(config)), opener_(std::move(opener)), ledger_(config_.writableDir) {
  // Made at the first start, like an installation id; later starts read it back.
  deviceId_ = DeviceId::loadOrCreate(config_.writableDir).value_or("");
}

std::string StagePlatform::getUUID() {
  // If the constructor could not load or store an identifier, each call tries again; the result is
  // still empty if that fails too.
  if (deviceId_.empty()) deviceId_ = DeviceId::loadOrCreate(config_.writableDir).value_or("");
  return deviceId_;
}

void StagePlatform::requestPurchasing_Java(const std::string& productId) {
  eng::log("requestPurchasing %s", productId.c_str());
  eng::EventLog::shared().record("purchase_request", {{"product", productId}});
  if (prompt_) prompt_->ask(productId);
}

void StagePlatform::deliverPurchaseResult(bool success, const std::string& productId,
                                          const std::string& transactionId) {
  if (!success) return InappPurchase::onPurchaseCancelled();
  const std::optional<StoreLedger::Transaction> charged = ledger_.charge(productId, transactionId);
  // A success that the ledger could not charge reaches the game as a cancellation, so nothing is
  // granted without a record.
  if (!charged) return InappPurchase::onPurchaseCancelled();
  eng::EventLog::shared().record("purchase_transaction", {{"product", productId}, {"transaction", charged->id}});
  // The id comes from the ledger's record rather than the argument, so the game gets the one the
  // ledger knows when the transaction is finished.
  InappPurchase::onPurchaseSucceeded(charged->productId, charged->id);
}

void StagePlatform::finishTransaction_Java(const std::string& transactionId) {
  // The result goes only to the event log; the game is not told when the ledger finished nothing.
  const bool finished = ledger_.finish(transactionId);
  eng::EventLog::shared().record("purchase_finished", {{"transaction", transactionId}, {"stored", finished}});
}

// As a store does when the game's observer comes up: every purchase not finished yet.
void StagePlatform::restoreTransactions_Java() {
  // The loop runs over its own list, so the game may finish a transaction during
  // onPurchaseSucceeded() without disturbing it.
  const std::vector<StoreLedger::Transaction> open = ledger_.unfinished();
  for (const StoreLedger::Transaction& t : open) {
    eng::log("store: delivering unfinished %s again", t.productId.c_str());
    eng::EventLog::shared().record("purchase_transaction", {{"product", t.productId}, {"transaction", t.id}});
    InappPurchase::onPurchaseSucceeded(t.productId, t.id);
  }
}

void StagePlatform::performCommand(const std::string& command, const std::string& text) {
  const PlatformCommand plan = PlatformCommand::plan(command, text, config_.socialPageUrl);
  nlohmann::json fields = {{"command", command}, {"action", PlatformCommand::actionName(plan.action)}};
  switch (plan.action) {
    case PlatformCommand::Action::OpenPage:
      fields["url"] = plan.url;
      // False means either that there is no opener or that it could not start; the command is
      // recorded in both cases.
      fields["launched"] = opener_ ? opener_->open(plan.url) : false;
      eng::log("%s: open %s", command.c_str(), plan.url.c_str());
      break;
    case PlatformCommand::Action::AskReview: eng::log("request_review: %s", text.c_str()); break;
    case PlatformCommand::Action::Refuse:
      fields["reason"] = plan.reason;
      eng::log("%s refused: %s", command.c_str(), plan.reason.c_str());
      break;
    case PlatformCommand::Action::Unknown: eng::log("unknown platform command %s", command.c_str()); break;
  }
  eng::EventLog::shared().record("platform_command", fields);
}

}  // namespace platform
