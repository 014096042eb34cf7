/*
 * Runs a table of command and text pairs through PlatformCommand::plan, with the same configured
 * social page for each, and compares the action and url that come back. Every row becomes a test
 * of its own, and a mismatch prints the command it came from. Together the rows fix which commands
 * open a page, which texts are refused, how shared text is percent-encoded into an address, and
 * which commands lead to no page.
 */
#include <gtest/gtest.h>

#include "platform/PlatformCommand.h"

namespace {

using Action = platform::PlatformCommand::Action;
constexpr const char* kSocialPage = "https://social.example/hogmire";

struct CommandCase {
  const char* command;
  const char* text;
  Action action;
  // Rows that open nothing hold an empty string, so plan must also leave url empty for a refusal,
  // a review or an unknown command.
  const char* url;  // expected page for OpenPage
};

class PlatformCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(PlatformCommandTest, Plans) {
  const CommandCase& c = GetParam();
  const auto plan = platform::PlatformCommand::plan(c.command, c.text, kSocialPage);
  EXPECT_EQ(plan.action, c.action) << c.command;
  EXPECT_EQ(plan.url, c.url) << c.command;
  // A refusal has to give a reason, but its wording is left open, so rewording one breaks no row.
  if (plan.action == Action::Refuse) {
    EXPECT_FALSE(plan.reason.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PlatformCommandTest,
    testing::Values(
        CommandCase{"notice_url", "http://127.0.0.1:8080/pig/event/", Action::OpenPage,
                    "http://127.0.0.1:8080/pig/event/"},
        CommandCase{"notice_url", "javascript:alert(1)", Action::Refuse, ""},
        CommandCase{"notice_url", "http://x/; rm -rf ~", Action::Refuse, ""},
        CommandCase{"adcrops_url", "https://ads.example/a", Action::OpenPage, "https://ads.example/a"},
        // what the farm sends here is a link that does not begin with "h"
        CommandCase{"adcrops_url", "market://details?id=1", Action::Refuse, ""},
        CommandCase{"twitter", "I shipped a pig & got 500pt!", Action::OpenPage,
                    "https://twitter.com/intent/tweet?text=I%20shipped%20a%20pig%20%26%20got%20500pt%21"},
        CommandCase{"facebook", "a b", Action::OpenPage,
                    "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fsocial.example%2Fhogmire&quote=a%20b"},
        CommandCase{"line", "豚#1", Action::OpenPage, "https://line.me/R/msg/text/?%E8%B1%9A%231"},
        // the configured page, whatever text comes along
        CommandCase{"twitter_url", "http://elsewhere.example/", Action::OpenPage, kSocialPage},
        CommandCase{"request_review", "review", Action::AskReview, ""},
        CommandCase{"review", "request_review", Action::Unknown, ""}, CommandCase{"", "", Action::Unknown, ""}));

}  // namespace
