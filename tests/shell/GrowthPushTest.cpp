/*
 * Checks the push kit's stand-alone bookkeeping: what it keeps after initialize, registerDevice
 * and setTag, and that the credential appears neither in the event log nor in the text log. Both
 * logs are shared, so the test empties one and redirects the other first.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "bridge/GrowthPush.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kCredential = "abcdefghijklmnopqrstuvwxyz012345";

TEST(GrowthPushTest, KeepsRegistrationAndTagsAndNeverRecordsTheCredential) {
  TempDir dir;
  const std::string logFile = (dir.path() / "log.txt").string();
  eng::setLogFile(logFile);
  // Drops events left by earlier tests, as the count below is exact.
  eng::EventLog::shared().takeRecent();
  GrowthPush kit;
  kit.registerDevice("100000000001");  // before initialize: ignored
  EXPECT_FALSE(kit.isRegistered());

  kit.initialize(4721, kCredential, 2, true);
  kit.registerDevice("100000000001");
  kit.setTag("PushNotification", "OFF");
  kit.setTag("PushNotification", "ON");
  EXPECT_TRUE(kit.isInitialized());
  EXPECT_EQ(kit.applicationId(), 4721);
  EXPECT_EQ(kit.environment(), 2);
  EXPECT_EQ(kit.senderId(), "100000000001");
  EXPECT_EQ(kit.tag("PushNotification"), "ON");
  EXPECT_EQ(kit.tag("other"), "");

  const auto events = eng::EventLog::shared().takeRecent();
  // One line each for initialize, the second registerDevice and the two setTag calls; the ignored
  // registration leaves none. The last tag value wins.
  ASSERT_EQ(events.size(), 4u);
  for (const auto& line : events) {
    EXPECT_EQ(line["type"], "push");
    EXPECT_EQ(line.dump().find(kCredential), std::string::npos) << line.dump();
  }
  EXPECT_EQ(events[3]["value"], "ON");
  // The log is turned away from the file before the file is read back.
  eng::setLogFile("");
  const std::string log = eng::FileUtils::readWholeFile(logFile).value_or("");
  EXPECT_NE(log.find("GrowthPush register: sender 100000000001"), std::string::npos) << log;
  EXPECT_EQ(log.find(kCredential), std::string::npos) << log;
}

}  // namespace
