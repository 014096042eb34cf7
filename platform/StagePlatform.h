#pragma once

#include <memory>
#include <string>

#include "bridge/HogmireGame.h"
#include "platform/PurchasePrompt.h"
#include "platform/StoreLedger.h"
#include "platform/UrlOpener.h"

namespace platform {

// The platform side of the application on our stages: device facts, store purchases and
// the message-box commands.
class StagePlatform : public HogmireGame, public std::enable_shared_from_this<StagePlatform> {
 public:
  struct Config {
    std::string osVersion;      // what the device reports (--os-version)
    std::string writableDir;    // where the device identifier and the store's book are kept
    std::string socialPageUrl;  // the game's page on the social network
  };

  // Makes the platform side, installs it behind the device bridge and takes the engine's
  // message-box and purchase-result calls. Without an opener (headless) pages are
  // recorded, not opened.
  static std::shared_ptr<StagePlatform> start(Config config, std::unique_ptr<UrlOpener> opener);
  // The installed one, or nullptr.
  static StagePlatform* current();

  StagePlatform(Config config, std::unique_ptr<UrlOpener> opener);

  // The desktop's dialog. Without one a purchase waits for the stage to deliver the
  // store's answer (the headless script's purchase-success / purchase-cancel).
  void setPurchasePrompt(std::unique_ptr<PurchasePrompt> prompt) { prompt_ = std::move(prompt); }

  std::string getOSVersion() override { return config_.osVersion; }
  std::string getUUID() override;
  void requestPurchasing_Java(const std::string& productId) override;
  void finishTransaction_Java(const std::string& transactionId) override;
  void restoreTransactions_Java() override;

  void performCommand(const std::string& command, const std::string& text);
  // The stage's store answered: a success is charged in the store's book (named
  // `transactionId`, or a new id) before the game hears of it.
  void deliverPurchaseResult(bool success, const std::string& productId, const std::string& transactionId);
  const StoreLedger& storeLedger() const { return ledger_; }

 private:
  Config config_;
  std::unique_ptr<UrlOpener> opener_;
  std::unique_ptr<PurchasePrompt> prompt_;
  std::string deviceId_;
  StoreLedger ledger_;
};

}  // namespace platform
