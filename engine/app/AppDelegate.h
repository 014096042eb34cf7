#pragma once

#include <memory>

namespace eng {

// The application object the stage calls at launch and when it goes to / comes back from
// the background. All calls come on the main thread.
class AppDelegate {
 public:
  virtual ~AppDelegate() = default;
  // Set up the display and run the first scene. False ends the process with an error.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng

// The application the game binary runs; defined in exactly one linked source file.
std::unique_ptr<eng::AppDelegate> makeApplication();
