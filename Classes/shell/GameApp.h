#pragma once

#include "engine/app/AppDelegate.h"
#include "engine/app/Application.h"
#include "shell/PushSettings.h"
#include "shell/SceneFlow.h"

struct DisplaySet;

// The application object: sets up the display and the push kit at launch, hands the
// application its scene flow, runs the start-up scene, and restarts it after a long
// absence in the background.
class GameApp : public eng::AppDelegate {
 public:
  // Half an hour away (or a clock set back as far) runs the whole start-up again.
  static constexpr double kRestartSeconds = 1800;
  static constexpr int kPushEnvironment = 2;

  // `scenes`: what the scene flow builds (the game's own scenes unless a test says).
  explicit GameApp(PushSettings push, eng::Application::SceneMaker scenes = SceneFlow::maker());

  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // Whether a return this many seconds after the stored login time restarts the start-up.
  static constexpr bool needsRestart(double secondsSinceLogin) {
    return secondsSinceLogin >= kRestartSeconds || secondsSinceLogin <= -kRestartSeconds;
  }

 private:
  static void applyDisplaySet(const DisplaySet& set);
  void startPushKit() const;
  static bool loginIsStale();

  PushSettings push_;
  eng::Application::SceneMaker scenes_;
};
