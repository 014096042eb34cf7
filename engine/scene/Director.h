#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace eng {

class Scene;
class Node;
class Scheduler;
class ActionManager;
class TouchDispatcher;
class TextBox;

// Runs the one scene and its frame loop. A stage calls mainLoop(dt) once per frame,
// which does, in this order:
//   1. a scene replacement asked for since the last frame;
//   2. HTTP answers that have arrived (HttpClient);
//   3. accelerometer samples due to the running scene;
//   4. timers (Scheduler: per-frame updates, then interval timers);
//   5. actions (ActionManager), in the order they were started;
//   6. a scene replacement asked for during this frame.
// Timers and actions started during steps 2 to 5 first run in the next frame.
// Everything runs on the main thread.
class Director {
 public:
  static Director& shared();

  // The first scene. Takes effect at once.
  void runWithScene(const std::shared_ptr<Scene>& scene);
  // Replaces the running scene between frames; the old scene (with everything it owns) is
  // released then, and destroyed unless something else still holds it.
  void replaceScene(const std::shared_ptr<Scene>& scene);
  Scene* getRunningScene() const { return runningScene_.get(); }
  std::shared_ptr<Scene> getRunningSceneShared() const { return runningScene_; }
  // Ends the application; the stage leaves its loop and the process exits 0.
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }

  // The frame loop; a stopped loop runs nothing (background).
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }

  void mainLoop(float dt);
  // Virtual seconds of all frames run so far.
  double getTotalTime() const { return totalTime_; }
  unsigned long getFrameCount() const { return frames_; }

  // Display: the stage sets the frame (window) size in pixels; the game sets its design
  // size, shown whole with the show-all policy (scaled to fit, bars where the proportions differ).
  void setFrameSize(float widthPixels, float heightPixels);
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height);
  Size getDesignResolutionSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  Size getWinSize() const { return designSize_; }
  // Where the design area lies in the frame: pixels per design point and the bottom-left corner.
  float getViewportScale() const;
  Rect getViewportRect() const;
  // A frame pixel (y down, as windows count) to design coordinates (y up).
  Vec2 convertFrameToDesign(const Vec2& pixel) const;
  // Texture pixels per design point for the chosen asset folder.
  void setContentScaleFactor(float scale) { contentScale_ = scale; }
  float getContentScaleFactor() const { return contentScale_; }
  void setDisplayStats(bool) {}

  // Input from the stage, in design coordinates.
  void dispatchTouch(TouchPhase phase, const Vec2& location);
  void setAcceleration(double x, double y, double z);
  void dispatchBackKey();
  // The text box that has the keyboard, or nullptr.
  TextBox* getFocusedTextBox() const { return focusedTextBox_; }
  void setFocusedTextBox(TextBox* box);

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }

  // Back to the state of a fresh process: no scene, nothing scheduled (tests).
  void reset();

 private:
  Director();
  ~Director();
  void performPendingReplacement();
  void deliverAcceleration(float dt);
  void switchTo(const std::shared_ptr<Scene>& scene);

  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<TouchDispatcher> touches_;
  std::shared_ptr<Scene> runningScene_;
  std::shared_ptr<Scene> nextScene_;
  TextBox* focusedTextBox_ = nullptr;
  Acceleration acceleration_;
  float accelerationElapsed_ = 0;
  bool ended_ = false;
  bool animating_ = true;
  double animationInterval_ = 1.0 / 60.0;
  double totalTime_ = 0;
  unsigned long frames_ = 0;
  Size frameSize_{320, 480};
  Size designSize_{320, 480};
  float contentScale_ = 1;
};

}  // namespace eng
