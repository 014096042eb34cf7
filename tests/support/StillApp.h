#pragma once

#include "engine/app/AppDelegate.h"

// An application that launches nothing: for tests that open their scene themselves.
// Background and foreground mean nothing to their scripts.
class StillApp : public eng::AppDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};
