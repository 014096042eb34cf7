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

// Which way a held key moves the gravity a hunt reads: x sideways, z (the hunt's up and
// down) against the resting posture; 0 means unchanged from rest.
struct TiltCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<SDL_Keycode> held;
  int x, z;
};

// Differences up to 1e-9 count as zero, so rounding in the tilt arithmetic does not pass for a
// lean.
int sign(double v) { return v > 1e-9 ? 1 : v < -1e-9 ? -1 : 0; }

class TiltKeysTest : public testing::TestWithParam<TiltCase> {};

// Only the direction of the lean is checked, not its angle, so the angle can be tuned without
// touching the cases.
TEST_P(TiltKeysTest, HeldKeysLeanTheUprightDevice) {
  const eng::Acceleration rest = TiltKeys().current();
  TiltKeys tilt;
  // The return value tells whether the key is a tilt key; each key in the cases has to be one.
  for (const SDL_Keycode key : GetParam().held) EXPECT_TRUE(tilt.press(key));
  const eng::Acceleration a = tilt.current();
  EXPECT_EQ(sign(a.x), GetParam().x);
  // The resting z is itself below zero, so the lean shows only in the difference from rest; x can
  // be compared with zero directly.
  EXPECT_EQ(sign(a.z - rest.z), GetParam().z);
  EXPECT_NEAR(a.x * a.x + a.y * a.y + a.z * a.z, 1.0, 1e-12);  // gravity keeps 1 g
}

// Arrows and letters are mixed on purpose. Opposite keys must cancel to rest, and two keys for the
// same way must still give a lean that way at a length of 1 g.
INSTANTIATE_TEST_SUITE_P(Keys, TiltKeysTest,
                         testing::Values(TiltCase{"none", {}, 0, 0}, TiltCase{"left", {SDLK_LEFT}, -1, 0},
                                         TiltCase{"d", {SDLK_d}, 1, 0}, TiltCase{"up", {SDLK_UP}, 0, 1},
                                         TiltCase{"s", {SDLK_s}, 0, -1}, TiltCase{"diagonal", {SDLK_w, SDLK_a}, -1, 1},
                                         TiltCase{
                                             "opposites_cancel", {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}, 0, 0},
                                         TiltCase{"arrow_and_letter_same_way", {SDLK_LEFT, SDLK_a}, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TiltKeys, AtRestTheDeviceStandsNearlyUprightAndReleaseReturnsThere) {
  TiltKeys tilt;
  const eng::Acceleration rest = tilt.current();
  // Not flat: a hunt takes the first sample's z as level, and a flat device is no level.
  EXPECT_LT(rest.y, -0.9);
  EXPECT_LT(rest.z, 0);
  EXPECT_GT(rest.z, -0.5);
  tilt.press(SDLK_RIGHT);
  // Space is no tilt key: the press is refused, and the posture checked below must not be affected
  // by it.
  EXPECT_FALSE(tilt.press(SDLK_SPACE));
  EXPECT_TRUE(tilt.release(SDLK_RIGHT));
  const eng::Acceleration a = tilt.current();
  // The comparison is exact: once no key is held the posture must be the very resting value, with
  // no remainder from the lean.
  EXPECT_EQ(a.x, rest.x);
  EXPECT_EQ(a.y, rest.y);
  EXPECT_EQ(a.z, rest.z);
}

// One step of a window's life: an event at a time, then what the stage is told.
struct WatchStep {
  // Times only grow within a case; they are fed to focusLost and poll, the two calls that take a
  // time.
  double at;
  enum { Poll, Minimise, Restore, LoseFocus, GainFocus } what;
  // None by default, so a step that names no change asserts that the stage is told nothing.
  BackgroundWatch::Change expect = BackgroundWatch::Change::None;
};

struct WatchCase {
  const char* name;
  std::vector<WatchStep> steps;
};

class BackgroundWatchTest : public testing::TestWithParam<WatchCase> {};

TEST_P(BackgroundWatchTest, TellsTheApplicationOnce) {
  // The grace time is 2.0: focus lost at 1 is still nothing at 2.99 and becomes background at 3,
  // the limit itself included.
  BackgroundWatch watch(2.0);
  for (const WatchStep& step : GetParam().steps) {
    switch (step.what) {
      case WatchStep::Minimise: watch.minimised(); break;
      case WatchStep::Restore: watch.restored(); break;
      case WatchStep::LoseFocus: watch.focusLost(step.at); break;
      case WatchStep::GainFocus: watch.focusGained(); break;
      case WatchStep::Poll: break;
    }
    // Polled after every step, events included, so a change must be reported in the very step that
    // causes it and not again at the next one.
    EXPECT_EQ(watch.poll(step.at), step.expect) << "at " << step.at;
  }
}

using C = BackgroundWatch::Change;
// Minimising skips the grace time, while a focus loss has to last through it. A focus that returns
// in time leaves no trace: lost at 1 and regained at 2.95, the poll at 10 reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Lives, BackgroundWatchTest,
    testing::Values(
        WatchCase{"minimised_at_once",
                  {{1, WatchStep::Minimise, C::EnterBackground},
                   {5, WatchStep::Poll},
                   {6, WatchStep::Restore, C::EnterForeground}}},
        WatchCase{
            "short_focus_loss_is_nothing",
            {{1, WatchStep::LoseFocus}, {2.9, WatchStep::Poll}, {2.95, WatchStep::GainFocus}, {10, WatchStep::Poll}}},
        WatchCase{"long_focus_loss_after_grace",
                  {{1, WatchStep::LoseFocus},
                   {2.99, WatchStep::Poll},
                   {3, WatchStep::Poll, C::EnterBackground},
                   {4, WatchStep::Poll},
                   {9, WatchStep::GainFocus, C::EnterForeground}}},
        // A second focus-lost event must not restart the grace time.
        WatchCase{"repeated_focus_loss_keeps_first_time",
                  {{1, WatchStep::LoseFocus}, {2.5, WatchStep::LoseFocus}, {3, WatchStep::Poll, C::EnterBackground}}},
        // Restored but still without focus for long: stays in the background.
        WatchCase{"restored_without_focus_stays_away",
                  {{1, WatchStep::LoseFocus},
                   {1.5, WatchStep::Minimise, C::EnterBackground},
                   {8, WatchStep::Restore},
                   {9, WatchStep::GainFocus, C::EnterForeground}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One command line and its expected result. For a refused line the sizes and the stats flag are
// not compared; in an accepted one, 0 x 0 means that no size was given.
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
  // Stops here on a mismatch, since the checks below depend on whether there is a parsed value;
  // the parser's own message explains the failure.
  ASSERT_EQ(parsed.has_value(), GetParam().ok) << error;
  if (!parsed) {
    // A refusal must come with a reason to show the user.
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_EQ(parsed->windowWidth, GetParam().width);
  EXPECT_EQ(parsed->windowHeight, GetParam().height);
  EXPECT_EQ(parsed->frameStats, GetParam().stats);
}

// The size may follow as its own argument or after an equals sign. The whole text must match, so
// 640x960px is refused for its tail, and both sides must be above zero.
INSTANTIATE_TEST_SUITE_P(
    Args, DesktopOptionsTest,
    testing::Values(OptionsCase{"none", {}, true, 0, 0, false},
                    OptionsCase{"size_apart", {"--window-size", "640x960"}, true, 640, 960, false},
                    OptionsCase{
                        "size_joined_and_stats", {"--window-size=400x300", "--frame-stats"}, true, 400, 300, true},
                    OptionsCase{"size_missing", {"--window-size"}, false, 0, 0, false},
                    OptionsCase{"size_garbage_tail", {"--window-size", "640x960px"}, false, 0, 0, false},
                    OptionsCase{"size_zero", {"--window-size", "0x960"}, false, 0, 0, false},
                    OptionsCase{"size_negative", {"--window-size", "-5x10"}, false, 0, 0, false},
                    OptionsCase{"unknown", {"--fullscreen"}, false, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
