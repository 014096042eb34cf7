/*
 * Checks that an endpoint path is joined to the chosen server base with exactly one slash, whether
 * or not the base ends in one.
 */
#include <gtest/gtest.h>

#include "engine/app/LaunchOptions.h"
#include "server/ServerUrl.h"

namespace {

TEST(ServerUrl, EndpointUnderTheChosenBase) {
  // The options are shared by the whole process, so they are put back at the end for later tests.
  const eng::LaunchOptions saved = eng::LaunchOptions::current();
  eng::LaunchOptions options;
  options.serverUrl = "http://127.0.0.1:9999";
  eng::LaunchOptions::setCurrent(options);
  EXPECT_EQ(ServerUrl::of("pig/ntimer.php"), "http://127.0.0.1:9999/pig/ntimer.php");
  options.serverUrl = "https://game.example/base/";
  eng::LaunchOptions::setCurrent(options);
  EXPECT_EQ(ServerUrl::of("pig/news.php"), "https://game.example/base/pig/news.php");
  eng::LaunchOptions::setCurrent(saved);
}

}  // namespace
