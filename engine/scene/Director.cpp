/*
 * Runs one scene at a time and feeds it frames, touches, the back key and accelerometer samples.
 * Scene changes go through switchTo, which tears the old scene down before entering the new one.
 * While a scene runs, replaceScene only parks its successor in nextScene_, and mainLoop switches
 * before and after a frame's callbacks, so a callback can ask for a replacement without losing the
 * scene it runs in.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/action/ActionManager.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/TextBox.h"

namespace eng {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

Director& Director::shared() {
  // Never destroyed: nodes held by other statics may still unschedule themselves at exit.
  static Director* instance = new Director();
  return *instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touches_(std::make_unique<TouchDispatcher>()) {}

Director::~Director() = default;

void Director::runWithScene(const std::shared_ptr<Scene>& scene) {
  // Drops a parked replacement, which would otherwise take over at the next frame.
  nextScene_.reset();
  switchTo(scene);
}

void Director::replaceScene(const std::shared_ptr<Scene>& scene) {
  if (!scene) return;
  if (!runningScene_) {
    switchTo(scene);
    return;
  }
  // The last request wins: a scene parked earlier is dropped without being entered.
  nextScene_ = scene;
}

void Director::switchTo(const std::shared_ptr<Scene>& scene) {
  touches_->cancel();
  // A raw pointer, so it must not outlive the old scene's widgets.
  focusedTextBox_ = nullptr;
  // Released at the end of this function: destroyed here unless someone else holds it.
  const std::shared_ptr<Scene> old = runningScene_;
  if (old) {
    old->onExit();
    old->cleanup();
  }
  // Set between the two scenes' hooks, so onExit still finds the old scene running and onEnter
  // finds the new one.
  runningScene_ = scene;
  accelerationElapsed_ = 0;
  if (!scene) return;
  if (scene->getContentSize() == Size()) scene->setContentSize(designSize_);
  EventLog::shared().record("scene", {{"name", scene->className()}});
  scene->onEnter();
}

void Director::performPendingReplacement() {
  if (!nextScene_) return;
  // Emptied before the switch, so a replaceScene made from onExit or onEnter is kept for the next
  // check.
  const std::shared_ptr<Scene> next = std::move(nextScene_);
  nextScene_.reset();
  switchTo(next);
}

void Director::mainLoop(float dt) {
  if (!animating_ || ended_) return;
  performPendingReplacement();
  scheduler_->beginFrame();
  actionManager_->beginFrame();
  totalTime_ += dt;
  ++frames_;
  HttpClient::shared().deliverArrived();
  deliverAcceleration(dt);
  scheduler_->update(dt);
  actionManager_->update(dt);
  performPendingReplacement();
}

void Director::deliverAcceleration(float dt) {
  const std::shared_ptr<Scene> scene = runningScene_;
  if (!scene || !scene->isAccelerometerEnabled()) return;
  accelerationElapsed_ += dt;
  const float interval = std::max(0.0f, scene->getAccelerometerInterval());
  if (accelerationElapsed_ + kTimeEpsilon < interval) return;
  // At most one sample goes out per frame and the time left over is carried on: with an interval
  // of 0.1 and steps of 0.04, the third frame reaches 0.12, delivers and keeps 0.02. The clamp
  // covers a sample let through early by the epsilon.
  accelerationElapsed_ = interval > 0 ? std::max(0.0f, accelerationElapsed_ - interval) : 0;
  acceleration_.timestamp = DeviceClock::now();
  scene->onAcceleration(acceleration_);
}

void Director::setFrameSize(float widthPixels, float heightPixels) { frameSize_ = {widthPixels, heightPixels}; }

void Director::setDesignResolutionSize(float width, float height) {
  designSize_ = {width, height};
  if (runningScene_) runningScene_->setContentSize(designSize_);
}

float Director::getViewportScale() const {
  if (designSize_.width <= 0 || designSize_.height <= 0) return 1;
  return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Rect Director::getViewportRect() const {
  const float s = getViewportScale();
  const float w = designSize_.width * s;
  const float h = designSize_.height * s;
  return {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
  const Rect view = getViewportRect();
  const float s = getViewportScale();
  // For a 640x1136 frame and a 320x480 design the scale is 2 and the bars are 88 high, so pixel
  // (100, 100) becomes (50, 474).
  return {(pixel.x - view.minX()) / s, (frameSize_.height - pixel.y - view.minY()) / s};
}

void Director::dispatchTouch(TouchPhase phase, const Vec2& location) {
  const std::shared_ptr<Scene> scene = runningScene_;
  touches_->dispatch(scene.get(), phase, location);
}

void Director::setAcceleration(double x, double y, double z) {
  acceleration_.x = x;
  acceleration_.y = y;
  acceleration_.z = z;
}

void Director::dispatchBackKey() {
  const std::shared_ptr<Scene> scene = runningScene_;
  if (!scene || !scene->isKeypadEnabled()) return;
  // An open modal answers first; the scene hears the key only when none takes it.
  if (!scene->modals().backKey()) scene->onKeyBackClicked();
}

void Director::setFocusedTextBox(TextBox* box) { focusedTextBox_ = box; }

void Director::reset() {
  touches_->cancel();
  nextScene_.reset();
  focusedTextBox_ = nullptr;
  // Unlike in switchTo, the scene is already unset when its onExit runs.
  const std::shared_ptr<Scene> old = std::move(runningScene_);
  runningScene_.reset();
  if (old) {
    old->onExit();
    old->cleanup();
  }
  // Also drops timers of nodes outside the scene, which cleanup did not reach.
  scheduler_->clear();
  actionManager_->clear();
  ended_ = false;
  animating_ = true;
  totalTime_ = 0;
  frames_ = 0;
  acceleration_ = {};
  accelerationElapsed_ = 0;
  contentScale_ = 1;
  designSize_ = {320, 480};
  frameSize_ = {320, 480};
}

}  // namespace eng
