#pragma once

#include <memory>

#include "engine/app/AppDelegate.h"
#include "engine/stage/ScriptRunner.h"

// No window, no sound: virtual frames of 1/60 s as fast as the machine goes. While an HTTP
// request is in flight the next frame waits for its answer, so a script gives the same
// result against a slow or a fast server.
class HeadlessStage : public eng::ScriptHost {
 public:
  static constexpr double kFrameStep = 1.0 / 60.0;

  HeadlessStage(eng::AppDelegate& app, double clockStart) : app_(app), start_(clockStart) {}

  void runFor(double seconds) override;
  void runFrame() override;
  void enterBackground() override;
  void enterForeground() override;
  void timeAway(double seconds) override;

 private:
  eng::AppDelegate& app_;
  // Device clock = start + frames * step + time away, set exactly each frame (no drift).
  double start_ = 0;
  long frames_ = 0;
  double away_ = 0;
  void syncClock();
};
