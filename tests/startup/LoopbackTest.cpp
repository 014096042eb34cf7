#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "StageRun.h"
#include "server/ErrPop.h"

namespace {

constexpr int kErrPop = ErrPop::kTag;

const std::string kRegister =
    "wait 0.5\n"
    "type ぶたのすけ\n"
    "press popup_button_ok.png\n"
    "wait 2\n"
    "settings settings.json\n";

const std::string kLaterStart =
    "wait 4\n"
    "dump after.json\n"
    "settings settings.json\n";

class Loopback : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(server_.baseUrl().empty()) << "the game server did not start"; }

  void registerOwner() {
    StageRun first(data_.str(), "ja", realLocalNow());
    first.server(server_.baseUrl());
    ASSERT_EQ(first.run(kRegister), 0);
    ASSERT_EQ(first.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
    ownerNo_ = first.settings().value("ownerNo", 0);
    ASSERT_GT(ownerNo_, 0);
  }

  LoopbackServer server_;
  TempDir data_;
  int ownerNo_ = 0;
};

TEST_F(Loopback, FirstStartThenLaterStartAgainstTheGameServer) {
  registerOwner();
  std::ifstream token(data_.path() / "owner_token");
  EXPECT_FALSE(std::string(std::istreambuf_iterator<char>(token), {}).empty());

  StageRun later(data_.str(), "ja", realLocalNow());
  later.server(server_.baseUrl());
  ASSERT_EQ(later.run(kLaterStart), 0);
  EXPECT_EQ(later.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  const auto paths = later.httpPaths();
  ASSERT_GE(paths.size(), 2u);
  EXPECT_EQ(paths.front(), "pig/ntimer.php");
  EXPECT_EQ(paths.back(), "pig/adChange.php");
  EXPECT_EQ(later.settings()["ownerNo"], ownerNo_);
}

TEST_F(Loopback, ARequestWithAForgedTokenIsRefused) {
  registerOwner();
  std::ofstream(data_.path() / "owner_token", std::ios::trunc) << "forged";
  StageRun later(data_.str(), "ja", realLocalNow());
  later.server(server_.baseUrl());
  ASSERT_EQ(later.run(kLaterStart), 0);
  EXPECT_EQ(later.scenes(), std::vector<std::string>{"IntroLayer"});
  EXPECT_EQ(labelTexts(findTagged(later.dump("after.json"), kErrPop)).front(), "只今込み合ってます");
}

}  // namespace
