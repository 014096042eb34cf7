#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "HogmireRun.h"
#include "SettingsValues.h"
#include "StageRun.h"
#include "ZukanData.h"
#include "ZukanDumps.h"
#include "zukan/ZukanLayer.h"

namespace {

using json = nlohmann::json;

constexpr int kPopupTag = ZukanLayer::kPopupTag;
constexpr int kBadgeTagBase = ZukanLayer::kBadgeTagBase;

// Breed 3 on the tall screen: left column, second row.
constexpr const char* kTapBreed3 = "tap 95 289\n";

// A registered owner's start on a day whose paper has been read: only the clock and the
// event state are asked, and the farm opens with every tutorial behind it.
json ownerSettings() {
  json settings = registeredOwner();
  settings["readPaper_time"] = "2026-05-10 08:00:00";
  settings["tutorial_step"] = 22;
  for (const char* done : {"unchi_tutorial", "shipment_tutorial", "zukan_tutorial", "wakuchin_tutorial"})
    settings[done] = true;
  return settings;
}

json startAnswers() {
  return {{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(StageRun::kClock, 1)}}},
          {"pig/adChange.php", {{"status", 200}, {"body", "1"}}}};
}

bool hasText(const json& node, const std::string& text) {
  const auto texts = labelTexts(node);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// How often the run played the effect.
long sounds(const StageRun& run, const std::string& name) {
  long played = 0;
  std::istringstream lines(run.eventText());
  for (std::string line; std::getline(lines, line);) {
    const json event = json::parse(line, nullptr, false);
    if (event.is_object() && event.value("type", "") == "sound" && event.value("name", "") == name) ++played;
  }
  return played;
}

class ZukanStageTest : public testing::Test {
 protected:
  TempDir data_;
};

// From the farm's menu bar: page 1 completed pays its ticket at the first view, the new
// badge goes once its popup has been seen, and a fresh book pays nothing again.
TEST_F(ZukanStageTest, PageTicketOnceAndTheNewBadgeAcrossVisits) {
  {
    ZukanData data(data_.str());
    data.importMasterData(1);
    data.shippedPage(1);
    json settings = ownerSettings();
    settings["virgin_3"] = true;
    settings["rare_chiket"] = 4;
    storeSettings(settings);
  }
  StageRun run(data_.str(), "en");
  run.answers(startAnswers());
  ASSERT_EQ(run.run("wait 4\n"
                    "press menu_3_1.png\nwait 0.5\n"
                    "dump first.json\nsettings first-settings.json\n"
                    "press popupA.png\nwait 0.2\n" +
                    std::string(kTapBreed3) +
                    "wait 0.3\ndump detail.json\nsettings detail-settings.json\n"
                    "press popupD.png\nwait 0.2\ndump closed.json\n"
                    "press menu_3_2.png\nwait 0.5\n"
                    "dump again.json\nsettings again-settings.json\n"),
            0);
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer", "ZukanLayer", "ZukanLayer"}));

  const json first = run.dump("first.json");
  EXPECT_EQ(iconsShown(first), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(findTagged(first, kBadgeTagBase + 3).is_null());
  EXPECT_TRUE(hasText(findTagged(first, kPopupTag), "You have completed\npage 1!!"));
  const json firstSettings = run.settings("first-settings.json");
  EXPECT_EQ(firstSettings.value("rare_chiket", 0), 5);
  EXPECT_EQ(firstSettings.value("page_1", false), true);
  EXPECT_EQ(firstSettings.value("v130", false), true);

  const json detailScene = run.dump("detail.json");
  const json detail = findTagged(detailScene, kPopupTag);
  EXPECT_TRUE(hasText(detail, "Black Pig"));
  // the page number hides behind the popup and comes back with the page
  EXPECT_FALSE(findTagged(detailScene, ZukanLayer::kPageLabelTag).value("visible", true));
  EXPECT_TRUE(findTagged(run.dump("closed.json"), ZukanLayer::kPageLabelTag).value("visible", false));
  EXPECT_TRUE(hasText(detail, "Sold So Far: 1"));
  EXPECT_EQ(run.settings("detail-settings.json").value("virgin_3", true), false);

  const json again = run.dump("again.json");
  EXPECT_TRUE(findTagged(again, kPopupTag).is_null());
  EXPECT_TRUE(findTagged(again, kBadgeTagBase + 3).is_null());
  EXPECT_EQ(run.settings("again-settings.json").value("rare_chiket", 0), 5);
}

// Every page bonus received: the first visit shows the closing message with its sound and
// the last page grows by two silhouettes; the next visit shows nothing.
TEST_F(ZukanStageTest, FullCompletionInJapaneseOnceThenTheGrownLastPage) {
  {
    ZukanData data(data_.str());
    data.importMasterData(8);
    json settings = ownerSettings();
    settings["v130"] = true;
    for (int page = 1; page <= 14; ++page) settings["page_" + std::to_string(page)] = true;
    storeSettings(settings);
  }
  std::string toLastPage;
  for (int i = 0; i < 13; ++i) toLastPage += "press arrow2_1.png\nwait 0.05\n";
  StageRun run(data_.str(), "ja");
  run.answers(startAnswers());
  ASSERT_EQ(run.run("wait 4\n"
                    "press menu_3_1.png\nwait 0.5\n"
                    "dump full.json\nwait 3\nsettings full-settings.json\n"
                    "press popupA.png\nwait 0.2\n" +
                    toLastPage +
                    "dump last.json\n"
                    "press menu_3_2.png\nwait 0.5\n"
                    "dump again.json\n"),
            0);
  const json full = findTagged(run.dump("full.json"), kPopupTag);
  EXPECT_TRUE(hasText(full, "８０種類コンプリートで"));
  EXPECT_TRUE(hasText(full, "更なる新種も増え続けますので\n今後にもご期待ください!!"));
  EXPECT_EQ(run.settings("full-settings.json").value("page_all", false), true);
  EXPECT_EQ(sounds(run, "pika.mp3"), 1);
  EXPECT_EQ(sounds(run, "jyaan.mp3"), 1);

  const json last = run.dump("last.json");
  EXPECT_EQ(iconsShown(last), (std::vector<int>{900, 901, 903, 904}));
  EXPECT_TRUE(findTagged(last, kPopupTag).is_null());
  EXPECT_TRUE(findTagged(run.dump("again.json"), kPopupTag).is_null());
}

}  // namespace
