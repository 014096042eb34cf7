#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "bridge/HogmireGame.h"
#include "bridge/InappPurchase.h"
#include "bridge/InappPurchaseDelegate.h"
#include "bridge/InterfaceJNI.h"
#include "engine/app/Application.h"
#include "engine/base/EventLog.h"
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

TEST(BridgeWithoutPlatformTest, CallsAnswerEmptyAndDoNothing) {
  HogmireGame::install(nullptr);
  EXPECT_EQ(InterfaceJNI::getOSVersion(), "");
  InappPurchase::requestPurchasing("2000pt");
}

}  // namespace
