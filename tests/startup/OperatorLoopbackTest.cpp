// What an operator sends, through the reference server's own commands, as the
// player meets it: a notice on the farm, and a gift whose first answer is lost
// on the way.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "DroppingProxy.h"
#include "LoopbackServer.h"
#include "SettingsValues.h"
#include "StageRun.h"
#include "farm/BonusPop.h"
#include "farm/NoticeButton.h"
#include "farm/NoticePopup.h"
#include "server/ErrPop.h"

namespace {

constexpr int kErrPop = ErrPop::kTag;
constexpr int kNoticeButton = NoticeButton::kTag;
constexpr int kNewMark = NoticeButton::kNewMarkTag;
constexpr int kNoticePop = NoticePopup::kTag;
constexpr int kBonusPop = BonusPop::kTag;

// The server's clock offset that makes it read the Tokyo time `localText` now.
long long offsetTo(const std::string& localText) {
  std::tm local{};
  strptime(localText.c_str(), "%Y-%m-%d %H:%M:%S", &local);
  local.tm_isdst = -1;
  return static_cast<long long>(mktime(&local) - std::time(nullptr));
}

const std::string kStart = "wait 4\ndump scene.json\nsettings start.json\n";

class OperatorLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    useTokyoTime();  // the server composes its paper in the same zone
    server_ = std::make_unique<LoopbackServer>(offsetTo("2026-05-10 12:00:00"));
    ASSERT_FALSE(server_->baseUrl().empty()) << "the game server did not start";
  }

  // A start of the game at the device clock `clock`, talking to `baseUrl`.
  void play(StageRun& run, const std::string& baseUrl, const std::string& script = kStart) {
    run.server(baseUrl);
    EXPECT_EQ(run.run(script), 0);
  }
  StageRun at(const std::string& clock) { return StageRun(data_.str(), "en", clock); }

  std::unique_ptr<LoopbackServer> server_;
  TempDir data_;
};

TEST_F(OperatorLoopback, ANoticeIsShownReadAndRemovedAndALostGiftArrivesOnce) {
  StageRun first = at("2026-05-10 12:00:00");
  play(first, server_->baseUrl(),
       "wait 0.5\ntype Taro\npress popup_button_ok.png\nwait 2\nsettings "
       "start.json\n");
  const int owner = first.settings("start.json").value("ownerNo", 0);
  ASSERT_GT(owner, 0);
  const int points = first.settings("start.json").value("point_key", 0);
  // The player has been through the farm's tutorials, which would hold the popups back.
  nlohmann::json played = first.settings("start.json");
  for (const char* done : {"unchi_tutorial", "shipment_tutorial", "zukan_tutorial", "wakuchin_tutorial"})
    played[done] = true;
  played["tutorial_step"] = 99;
  writeSettings(data_.str(), played);
  ASSERT_EQ(server_->admin({"notice", "add", "--comment", "New breeds/arrive today", "--url", "https://pigs.test/"}),
            0);
  ASSERT_EQ(server_->admin({"gift", "send", "--owner", std::to_string(owner), "--kind", "point", "--amount", "300",
                            "--message", "Sorry/for the wait"}),
            0);

  // The gift's answer is lost: the start stops with the no-connection popup,
  // nothing given.
  {
    DroppingProxy proxy(server_->port(), "pig/owabi.php", 1);
    StageRun lost = at("2026-05-10 12:02:00");
    play(lost, proxy.baseUrl());
    EXPECT_EQ(proxy.dropped(), 1);
    EXPECT_EQ(lost.scenes(), std::vector<std::string>{"IntroLayer"});
    EXPECT_FALSE(findTagged(lost.dump("scene.json"), kErrPop).is_null());
    EXPECT_EQ(lost.settings("start.json").value("owabi_val", 0), 0);
    EXPECT_EQ(lost.settings("start.json").value("point_key", 0), points);
  }

  // The next start, the same day: notices and gift are asked again; the gift is
  // shown and paid, the notice button waits with its new mark.
  StageRun next = at("2026-05-10 12:04:00");
  play(next, server_->baseUrl(),
       "wait 4\ndump farm.json\npress popupA.png\nwait 0.5\nsettings paid.json\n"
       "press osirase.png\nwait 0.2\ndump notice.json\nsettings read.json\n");
  ASSERT_EQ(next.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  const auto paths = next.httpPaths();
  EXPECT_EQ(paths, (std::vector<std::string>{"pig/ntimer.php", "pig/notice_and_new.php", "pig/owabi.php",
                                             "pig/adChange.php"}));
  const auto gift = labelsOfChild(next.dump("farm.json"), kBonusPop);
  EXPECT_TRUE(containsText(gift, "Sorry"));
  EXPECT_TRUE(containsText(gift, "300 Point"));
  EXPECT_EQ(next.settings("paid.json").value("point_key", 0), points + 300);
  EXPECT_FALSE(childTagged(next.dump("farm.json"), kNoticeButton).is_null());
  EXPECT_FALSE(childTagged(next.dump("farm.json"), kNewMark).is_null());
  const auto notice = labelsOfChild(next.dump("notice.json"), kNoticePop);
  EXPECT_TRUE(containsText(notice, "New breeds"));
  EXPECT_TRUE(containsText(notice, "arrive today"));
  EXPECT_TRUE(containsText(notice, "Check it out now?"));
  EXPECT_EQ(next.settings("read.json")["isNoticeRead"], true);

  // Later that day nothing is asked again and nothing given again.
  StageRun again = at("2026-05-10 12:06:00");
  play(again, server_->baseUrl());
  EXPECT_EQ(again.settings("start.json").value("point_key", 0), points + 300);
  EXPECT_TRUE(childTagged(again.dump("scene.json"), kNewMark).is_null());

  // The operator withdraws the notice; the next day the button is gone, and the
  // gift, taken and confirmed, does not come back.
  ASSERT_EQ(server_->admin({"notice", "withdraw", "1"}), 0);
  server_->restart(offsetTo("2026-05-11 12:00:00"));
  ASSERT_FALSE(server_->baseUrl().empty());
  StageRun nextDay = at("2026-05-11 12:00:00");
  play(nextDay, server_->baseUrl());
  const auto asked = nextDay.http();
  ASSERT_GE(asked.size(), 4u);
  EXPECT_EQ(asked[3].value("path", ""), "pig/owabi.php");
  EXPECT_NE(asked[3].value("body", "").find("owabi_got=1"), std::string::npos) << asked[3].dump();
  const auto stored = nextDay.settings("start.json");
  EXPECT_EQ(stored.value("notice_id", -1), 0);
  EXPECT_EQ(stored.value("owabi_val", -1), 0);
  EXPECT_TRUE(childTagged(nextDay.dump("scene.json"), kNoticeButton).is_null());
}

}  // namespace
