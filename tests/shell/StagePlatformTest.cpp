/*
 * Starts StagePlatform on a temporary directory and drives it as the game would, through the
 * InterfaceJNI bridge and the engine application's messageBox. What happened is read from two
 * places: the addresses handed to a recording opener and the platform_command lines in the shared
 * event log. Starting the platform hooks it into process-wide objects, so TearDown unhooks them
 * before the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "bridge/HogmireGame.h"
#include "bridge/InterfaceJNI.h"
#include "engine/app/Application.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "platform/StagePlatform.h"

namespace {

class RecordingOpener : public platform::UrlOpener {
 public:
  // Holds a reference because the opener is moved into the platform, out of the test's reach; the
  // vector must outlive it.
  explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
  bool open(const std::string& url) override {
    opened_.push_back(url);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

class StagePlatformTest : public testing::Test {
 protected:
  void start(bool withBrowser) {
    std::unique_ptr<platform::UrlOpener> opener;
    if (withBrowser) opener = std::make_unique<RecordingOpener>(opened_);
    platform_ = platform::StagePlatform::start({"2.3.6", dir_.str(), "https://social.example/hog"}, std::move(opener));
    // Discards what was logged up to here, so a test counts only the events it causes itself.
    eng::EventLog::shared().takeRecent();
  }
  void TearDown() override {
    HogmireGame::install(nullptr);
    eng::Application::shared().setMessageBoxHandler({});
    eng::Application::shared().setPurchaseHandler({});
  }
  // The platform's own record of each command (the engine adds its "messagebox" line).
  std::vector<nlohmann::json> commandEvents() {
    std::vector<nlohmann::json> found;
    // This takes the other lines out of the log as well, so a test calls it once and keeps the
    // result.
    for (auto& line : eng::EventLog::shared().takeRecent())
      if (line["type"] == "platform_command") found.push_back(line);
    return found;
  }

  TempDir dir_;
  // Declared before platform_ and therefore destroyed after it, which keeps the opener's reference
  // valid.
  std::vector<std::string> opened_;
  std::shared_ptr<platform::StagePlatform> platform_;
};

TEST_F(StagePlatformTest, DeviceFactsGoThroughTheBridge) {
  start(false);
  EXPECT_EQ(InterfaceJNI::getOSVersion(), "2.3.6");
  const std::string id = InterfaceJNI::getUUID();
  // The file holds the identifier as one line; getUUID returns it without the newline.
  EXPECT_EQ(eng::FileUtils::readWholeFile((dir_.path() / "device_id").string()), id + "\n");
  // A second start on the same directory (the next run) gives the same identifier.
  start(false);
  EXPECT_EQ(InterfaceJNI::getUUID(), id);
}

TEST_F(StagePlatformTest, PagesOpenOnlyWhenTheyAreWebAddresses) {
  start(true);
  eng::Application::shared().messageBox("notice_url", "https://example.org/n?id=3");
  eng::Application::shared().messageBox("notice_url", "file:///etc/passwd");
  eng::Application::shared().messageBox("twitter", "hello world");
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/n?id=3",
                                               "https://twitter.com/intent/tweet?text=hello%20world"}));
  const auto events = commandEvents();
  // Three records for two opened pages: a refused command is still logged, but without its url.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["action"], "open");
  EXPECT_EQ(events[0]["launched"], true);
  EXPECT_EQ(events[1]["command"], "notice_url");
  EXPECT_EQ(events[1]["action"], "refused");
  EXPECT_FALSE(events[1].contains("url"));
}

TEST_F(StagePlatformTest, EveryCommandIsRecordedWithoutABrowser) {
  // Without an opener, a page command is still planned and recorded, with launched set to false.
  start(false);
  for (const char* command :
       {"notice_url", "adcrops_url", "twitter", "facebook", "line", "twitter_url", "request_review", "something_else"})
    eng::Application::shared().messageBox(command, "http://127.0.0.1/x");
  const auto events = commandEvents();
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0]["launched"], false);
  // Indexes follow the command list above: 5 is twitter_url, which uses the configured page and
  // not the text sent along, 6 is request_review, and 7 is the command the platform does not know.
  EXPECT_EQ(events[5]["url"], "https://social.example/hog");
  EXPECT_EQ(events[6]["action"], "review");
  EXPECT_EQ(events[7]["action"], "unknown");
}

}  // namespace
