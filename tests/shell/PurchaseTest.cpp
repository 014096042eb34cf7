#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "bridge/HogmireGame.h"
#include "bridge/InappPurchase.h"
#include "bridge/InappPurchaseDelegate.h"
#include "bridge/InterfaceJNI.h"
#include "engine/app/Application.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "platform/StagePlatform.h"

namespace {

class RecordingDelegate : public InappPurchaseDelegate {
 public:
  void onSuccess(const std::string& productId) override { results.push_back("success " + productId); }
  void onCancel() override { results.push_back("cancel"); }
  std::vector<std::string> results;
};

class RecordingPrompt : public platform::PurchasePrompt {
 public:
  explicit RecordingPrompt(std::vector<std::string>& asked) : asked_(asked) {}
  void ask(const std::string& productId) override { asked_.push_back(productId); }

 private:
  std::vector<std::string>& asked_;
};

// The platform side as a stage starts it, with the engine's purchase hook connected.
class PurchaseTest : public testing::Test {
 protected:
  void SetUp() override {
    platform_ = platform::StagePlatform::start({"4.1", dir_.str(), "https://social.example/"}, nullptr);
    eng::EventLog::shared().takeRecent();
  }
  void TearDown() override {
    InappPurchase::setDelegate(nullptr);
    InappPurchase::setLedger(nullptr);
    HogmireGame::install(nullptr);
    eng::Application::shared().setPurchaseHandler({});
    eng::Application::shared().setMessageBoxHandler({});
  }

  TempDir dir_;
  std::shared_ptr<platform::StagePlatform> platform_;
};

TEST_F(PurchaseTest, StoreAnswersReachTheRegisteredDelegate) {
  RecordingDelegate center;
  InappPurchase::setDelegate(&center);
  eng::Application::shared().deliverPurchaseResult(true, "12000pt");
  eng::Application::shared().deliverPurchaseResult(false, "");
  EXPECT_EQ(center.results, (std::vector<std::string>{"success 12000pt", "cancel"}));
}

TEST_F(PurchaseTest, AnswerWithNoDelegateIsDropped) {
  RecordingDelegate gone;
  InappPurchase::setDelegate(&gone);
  InappPurchase::removeDelegate(&gone);
  eng::Application::shared().deliverPurchaseResult(true, "2000pt");
  EXPECT_TRUE(gone.results.empty());
  EXPECT_EQ(InappPurchase::getDelegate(), nullptr);
}

// A rebuilt center registers its new instance before the old one is destroyed; the
// old one's unregistering must not take the results away from the new one.
TEST_F(PurchaseTest, OldSceneUnregisteringKeepsTheNewOne) {
  RecordingDelegate oldCenter, newCenter;
  InappPurchase::setDelegate(&oldCenter);
  InappPurchase::setDelegate(&newCenter);
  InappPurchase::removeDelegate(&oldCenter);
  eng::Application::shared().deliverPurchaseResult(true, "60000pt");
  EXPECT_TRUE(oldCenter.results.empty());
  EXPECT_EQ(newCenter.results, std::vector<std::string>{"success 60000pt"});
}

TEST_F(PurchaseTest, RequestIsRecordedAndGoesToTheStagesPrompt) {
  std::vector<std::string> asked;
  InappPurchase::requestPurchasing("200000pt");  // headless: waits for the script's answer
  platform_->setPurchasePrompt(std::make_unique<RecordingPrompt>(asked));
  InappPurchase::requestPurchasing("2000pt");
  EXPECT_EQ(asked, std::vector<std::string>{"2000pt"});
  const auto events = eng::EventLog::shared().takeRecent();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["type"], "purchase_request");
  EXPECT_EQ(events[0]["product"], "200000pt");
  EXPECT_EQ(events[1]["product"], "2000pt");
}

// What the game's ledger was given, and whether it stored it.
struct Credited {
  std::string productId;
  std::string transactionId;
  bool operator==(const Credited&) const = default;
};

class StoreLedgerTest : public PurchaseTest {
 protected:
  void SetUp() override {
    PurchaseTest::SetUp();
    InappPurchase::setLedger([this](const std::string& product, const std::string& transaction) {
      credited.push_back({product, transaction});
      return storing;
    });
  }
  std::vector<Credited> credited;
  bool storing = true;
};

// The stand-in store names each success it charges; the ledger hears of it before the
// center does, and the store forgets it once the ledger has stored it.
TEST_F(StoreLedgerTest, EachSuccessIsNamedCreditedAndFinished) {
  RecordingDelegate center;
  InappPurchase::setDelegate(&center);
  eng::Application::shared().deliverPurchaseResult(true, "2000pt");
  eng::Application::shared().deliverPurchaseResult(true, "2000pt");
  ASSERT_EQ(credited.size(), 2u);
  EXPECT_EQ(credited[0].productId, "2000pt");
  EXPECT_EQ(credited[0].transactionId.rfind("store-", 0), 0u) << credited[0].transactionId;
  EXPECT_NE(credited[0].transactionId, credited[1].transactionId);
  EXPECT_EQ(center.results, (std::vector<std::string>{"success 2000pt", "success 2000pt"}));
  EXPECT_TRUE(platform_->storeLedger().unfinished().empty());
  EXPECT_EQ(platform_->storeLedger().charged(), 2);
}

// A credit that could not be stored stays with the store, on disk, and comes again when
// the next start asks; once stored it is finished and asked for no more.
TEST_F(StoreLedgerTest, AnUnstoredCreditIsDeliveredAgainAfterARestart) {
  storing = false;
  eng::Application::shared().deliverPurchaseResult(true, "60000pt");
  ASSERT_EQ(credited.size(), 1u);
  const std::string id = credited[0].transactionId;
  ASSERT_EQ(platform_->storeLedger().unfinished().size(), 1u);

  platform_ = platform::StagePlatform::start({"4.1", dir_.str(), "https://social.example/"}, nullptr);
  storing = true;
  InappPurchase::restoreTransactions();
  ASSERT_EQ(credited.size(), 2u);
  EXPECT_EQ(credited[1], (Credited{"60000pt", id}));
  EXPECT_TRUE(platform_->storeLedger().unfinished().empty());
  InappPurchase::restoreTransactions();
  EXPECT_EQ(credited.size(), 2u);
}

// Without a ledger (nobody to credit it) the transaction is not finished.
TEST_F(StoreLedgerTest, WithoutALedgerTheStoreKeepsTheTransaction) {
  InappPurchase::setLedger(nullptr);
  eng::Application::shared().deliverPurchaseResult(true, "12000pt");
  EXPECT_EQ(platform_->storeLedger().unfinished().size(), 1u);
}

TEST_F(StoreLedgerTest, ADamagedBookIsSetAsideAndTheStoreStartsAfresh) {
  ASSERT_TRUE(eng::FileUtils::writeFileAtomically(dir_.str() + "/store_ledger.json", R"({"charged": "many"})"));
  platform_ = platform::StagePlatform::start({"4.1", dir_.str(), "https://social.example/"}, nullptr);
  EXPECT_TRUE(platform_->storeLedger().unfinished().empty());
  EXPECT_TRUE(std::filesystem::exists(dir_.str() + "/store_ledger.json.broken"));
  eng::Application::shared().deliverPurchaseResult(true, "2000pt");
  EXPECT_EQ(credited.size(), 1u);
}

TEST(BridgeWithoutPlatformTest, CallsAnswerEmptyAndDoNothing) {
  HogmireGame::install(nullptr);
  EXPECT_EQ(InterfaceJNI::getOSVersion(), "");
  InappPurchase::requestPurchasing("2000pt");
}

}  // namespace
