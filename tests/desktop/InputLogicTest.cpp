// The window's input rules that need no window: tilt keys, background timing, options.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stages/desktop/BackgroundWatch.h"
#include "stages/desktop/DesktopOptions.h"
#include "stages/desktop/TiltKeys.h"

namespace {

using desktop::BackgroundWatch;
using desktop::TiltKeys;

struct TiltCase {
  const char* name;
  std::vector<SDL_Keycode> held;
  double x, y;
};

class TiltKeysTest : public testing::TestWithParam<TiltCase> {};

TEST_P(TiltKeysTest, HeldKeysLeanTheDevice) {
  TiltKeys tilt;
  for (const SDL_Keycode key : GetParam().held) EXPECT_TRUE(tilt.press(key));
  const eng::Acceleration a = tilt.current();
  EXPECT_DOUBLE_EQ(a.x, GetParam().x);
  EXPECT_DOUBLE_EQ(a.y, GetParam().y);
  // Gravity keeps 1 g and points into the screen.
  EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 1e-12);
  EXPECT_LT(a.z, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TiltKeysTest,
    testing::Values(TiltCase{"none", {}, 0, 0}, TiltCase{"left", {SDLK_LEFT}, -TiltKeys::kTilt, 0},
                    TiltCase{"d", {SDLK_d}, TiltKeys::kTilt, 0}, TiltCase{"up", {SDLK_UP}, 0, TiltKeys::kTilt},
                    TiltCase{"s", {SDLK_s}, 0, -TiltKeys::kTilt},
                    TiltCase{"diagonal", {SDLK_w, SDLK_a}, -TiltKeys::kTilt, TiltKeys::kTilt},
                    TiltCase{"opposites_cancel", {SDLK_LEFT, SDLK_RIGHT}, 0, 0},
                    TiltCase{"arrow_and_letter_same_way", {SDLK_LEFT, SDLK_a}, -TiltKeys::kTilt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TiltKeys, ReleaseLevelsTheDeviceAndOtherKeysAreNotTilt) {
  TiltKeys tilt;
  tilt.press(SDLK_RIGHT);
  EXPECT_FALSE(tilt.press(SDLK_SPACE));
  EXPECT_TRUE(tilt.release(SDLK_RIGHT));
  const eng::Acceleration a = tilt.current();
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(a.z, -1);
}

// One step of a window's life: an event at a time, then what the stage is told.
struct WatchStep {
  double at;
  enum { Poll, Minimise, Restore, LoseFocus, GainFocus } what;
  BackgroundWatch::Change expect = BackgroundWatch::Change::None;
};

struct WatchCase {
  const char* name;
  std::vector<WatchStep> steps;
};

class BackgroundWatchTest : public testing::TestWithParam<WatchCase> {};

TEST_P(BackgroundWatchTest, TellsTheApplicationOnce) {
  BackgroundWatch watch(2.0);
  for (const WatchStep& step : GetParam().steps) {
    switch (step.what) {
      case WatchStep::Minimise: watch.minimised(); break;
      case WatchStep::Restore: watch.restored(); break;
      case WatchStep::LoseFocus: watch.focusLost(step.at); break;
      case WatchStep::GainFocus: watch.focusGained(); break;
      case WatchStep::Poll: break;
    }
    EXPECT_EQ(watch.poll(step.at), step.expect) << "at " << step.at;
  }
}

using C = BackgroundWatch::Change;
INSTANTIATE_TEST_SUITE_P(
    Lives, BackgroundWatchTest,
    testing::Values(
        WatchCase{"minimised_at_once",
                  {{1, WatchStep::Minimise, C::EnterBackground}, {5, WatchStep::Poll}, {6, WatchStep::Restore, C::EnterForeground}}},
        WatchCase{"short_focus_loss_is_nothing",
                  {{1, WatchStep::LoseFocus}, {2.9, WatchStep::Poll}, {2.95, WatchStep::GainFocus}, {10, WatchStep::Poll}}},
        WatchCase{"long_focus_loss_after_grace",
                  {{1, WatchStep::LoseFocus}, {2.99, WatchStep::Poll}, {3, WatchStep::Poll, C::EnterBackground},
                   {4, WatchStep::Poll}, {9, WatchStep::GainFocus, C::EnterForeground}}},
        // A second focus-lost event must not restart the grace time.
        WatchCase{"repeated_focus_loss_keeps_first_time",
                  {{1, WatchStep::LoseFocus}, {2.5, WatchStep::LoseFocus}, {3, WatchStep::Poll, C::EnterBackground}}},
        // Restored but still without focus for long: stays in the background.
        WatchCase{"restored_without_focus_stays_away",
                  {{1, WatchStep::LoseFocus}, {1.5, WatchStep::Minimise, C::EnterBackground},
                   {8, WatchStep::Restore}, {9, WatchStep::GainFocus, C::EnterForeground}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OptionsCase {
  const char* name;
  std::vector<std::string> args;
  bool ok;
  int width, height;
  bool stats;
};

class DesktopOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(DesktopOptionsTest, ParsesOrExplains) {
  std::string error;
  const auto parsed = desktop::DesktopOptions::parse(GetParam().args, error);
  ASSERT_EQ(parsed.has_value(), GetParam().ok) << error;
  if (!parsed) {
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_EQ(parsed->windowWidth, GetParam().width);
  EXPECT_EQ(parsed->windowHeight, GetParam().height);
  EXPECT_EQ(parsed->frameStats, GetParam().stats);
}

INSTANTIATE_TEST_SUITE_P(
    Args, DesktopOptionsTest,
    testing::Values(OptionsCase{"none", {}, true, 0, 0, false},
                    OptionsCase{"size_apart", {"--window-size", "640x960"}, true, 640, 960, false},
                    OptionsCase{"size_joined_and_stats", {"--window-size=400x300", "--frame-stats"}, true, 400, 300, true},
                    OptionsCase{"size_missing", {"--window-size"}, false, 0, 0, false},
                    OptionsCase{"size_garbage_tail", {"--window-size", "640x960px"}, false, 0, 0, false},
                    OptionsCase{"size_zero", {"--window-size", "0x960"}, false, 0, 0, false},
                    OptionsCase{"size_negative", {"--window-size", "-5x10"}, false, 0, 0, false},
                    OptionsCase{"unknown", {"--fullscreen"}, false, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
