#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "HogmireRun.h"
#include "StageRun.h"
#include "option/OptionLayer.h"
#include "server/ErrPop.h"

namespace {

using json = nlohmann::json;

constexpr const char* kServer = "http://game.test/";

// A registered owner whose start asks only the clock and the event state; the start
// rebuilds the master tables (version 0) and the farm opens with its tutorials behind it.
json ownerSettings() {
  json settings = registeredOwner();
  settings["ownerNo"] = 12345;
  settings["owner"] = "Taro";
  settings["version_key"] = 0;
  settings["countryNo"] = 2;
  settings["readPaper_time"] = "2026-05-10 08:00:00";
  settings["tutorial_step"] = 22;
  for (const char* done : {"unchi_tutorial", "shipment_tutorial", "zukan_tutorial", "wakuchin_tutorial"})
    settings[done] = true;
  return settings;
}

json answers(const json& nameAnswer) {
  return {{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(StageRun::kClock, 1)}}},
          {"pig/adChange.php", {{"status", 200}, {"body", "1"}}},
          {"pig/owner_name.php", nameAnswer}};
}

std::vector<json> eventsOf(const StageRun& run, const std::string& type) {
  std::vector<json> out;
  std::istringstream lines(run.eventText());
  for (std::string line; std::getline(lines, line);) {
    const json event = json::parse(line, nullptr, false);
    if (event.is_object() && event.value("type", "") == type) out.push_back(event);
  }
  return out;
}

// On the tall screen the settings popup's switches sit at x 255, sound at y 178, push at y 120.
constexpr const char* kToOptions = "wait 4\npress menu_4_1.png\nwait 0.5\n";
constexpr const char* kOpenSettings = "press titlebar09_1.png\nwait 0.6\n";
constexpr const char* kSoundSwitch = "tap 255 178\nwait 0.1\n";
constexpr const char* kPushSwitch = "tap 255 120\nwait 0.1\n";

class OptionGameStageTest : public testing::Test {
 protected:
  void SetUp() override { writeSettings(data_.str(), ownerSettings()); }
  TempDir data_;
};

// From the farm's menu bar: a new name is stored, sent and shown again; sound and push
// notices are switched off, stored, and the farm opened afterwards is silent.
TEST_F(OptionGameStageTest, NameSoundAndPushFromTheFarm) {
  StageRun run(data_.str(), "en");
  run.answers(answers({{"status", 200}, {"body", "1"}})).server(kServer);
  ASSERT_EQ(run.run(std::string(kToOptions) + kOpenSettings +
                    "type Hanako\npress popup_button_ok.png\nwait 0.5\ndump named.json\n" + kSoundSwitch + kPushSwitch +
                    "settings switched-settings.json\ndump switched.json\n"
                    "press menu_2_1.png\nwait 1\n"),
            0);
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer", "OptionLayer", "GameLayer"}));
  const auto http = run.http();
  ASSERT_FALSE(http.empty());
  EXPECT_EQ(http.back().value("path", ""), "pig/owner_name.php");
  EXPECT_EQ(http.back().value("tag", ""), "name change");
  EXPECT_EQ(http.back().value("body", ""), "&ownerNo=12345&owner=Hanako&token=***");

  const json named = run.dump("named.json");
  EXPECT_EQ(findTagged(named, OptionLayer::kNameBoxTag).value("text", ""), "Hanako");
  EXPECT_EQ(findTagged(named, OptionLayer::kIdTag).value("text", ""), "ID：5f5b0c7");

  const json stored = run.settings("switched-settings.json");
  EXPECT_EQ(stored.value("owner", ""), "Hanako");
  EXPECT_EQ(stored.value("ownerNameUnsent", true), false);
  EXPECT_EQ(stored.value("isSound", true), false);
  EXPECT_EQ(stored.value("isPush", true), false);
  const json switched = run.dump("switched.json");
  EXPECT_EQ(findTagged(switched, OptionLayer::kSoundIconTag).value("frame", ""), "speaker02.png");
  EXPECT_EQ(findTagged(switched, OptionLayer::kPushIconTag).value("frame", ""), "tsuchi02.png");

  std::vector<std::string> tags;
  for (const auto& call : eventsOf(run, "push"))
    if (call.value("call", "") == "tag") tags.push_back(call.value("name", "") + "=" + call.value("value", ""));
  EXPECT_EQ(tags, std::vector<std::string>{"PushNotification=OFF"});

  // Clicks: the menu bar, the settings button, the name button, and the sound switch's
  // own press; nothing after sound went off (push switch, menu bar, the farm).
  const auto sounds = eventsOf(run, "sound");
  const auto from = std::find_if(sounds.begin(), sounds.end(), [](const json& e) { return e.value("t", 0.0) >= 4.0; });
  std::vector<std::string> names;
  for (auto it = from; it != sounds.end(); ++it) names.push_back(it->value("name", ""));
  EXPECT_EQ(names, (std::vector<std::string>{"click2.mp3", "click2.mp3", "click2.mp3", "click2.mp3"}));
  // The farm built after the switch reads the stored flag: its loop does not start again.
  for (const auto& music : eventsOf(run, "music")) EXPECT_LT(music.value("t", 0.0), 4.0);
}

// No connection for the name: the connection texts, OK only closes, the name stays stored;
// the support page opens under the server's address.
TEST_F(OptionGameStageTest, NameWithoutConnectionAndTheSupportPage) {
  StageRun run(data_.str(), "en");
  run.answers(answers({{"status", -1}})).server(kServer);
  ASSERT_EQ(run.run(std::string(kToOptions) + kOpenSettings +
                    "type Hanako\npress popup_button_ok.png\nwait 0.5\ndump failed.json\n"
                    "press popup_button_ok.png\nwait 0.2\ndump closed.json\nsettings after.json\n"
                    "press menu_4_2.png\nwait 0.5\npress titlebar13_1.png\nwait 0.2\nsettings support.json\n"),
            0);
  const json popup = findTagged(run.dump("failed.json"), ErrPop::kTag);
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(labelTexts(popup),
            (std::vector<std::string>{"Server Timeout", "Try again at a place\nof better reception"}));
  EXPECT_TRUE(findTagged(run.dump("closed.json"), ErrPop::kTag).is_null());
  EXPECT_EQ(run.dump("closed.json").value("scene", ""), "OptionLayer");
  EXPECT_EQ(run.settings("after.json").value("owner", ""), "Hanako");
  EXPECT_EQ(run.settings("after.json").value("ownerNameUnsent", false), true);  // the next start sends it
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer", "OptionLayer", "OptionLayer"}));

  const auto boxes = eventsOf(run, "messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("title", ""), "notice_url");
  EXPECT_EQ(boxes[0].value("text", ""), "http://game.test/pig/support.php?l=en");
  EXPECT_EQ(run.settings("support.json").value("isNewClick2", false), true);
}

}  // namespace
