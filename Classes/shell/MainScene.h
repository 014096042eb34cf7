#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "shell/ExitConfirmPop.h"
#include "shell/SceneBasics.h"
#include "shell/SceneFlow.h"

// The farm, center, picture book and options scenes: they share the menu bar along the
// top edge and answer the device back key with the exit question.
class MainScene : public eng::Scene {
 protected:
  // The scene's sound flag copy and tall check, touches and back key on, its background
  // and the menu bar. False when a picture is missing.
  bool initMainScene(SceneKind kind, const std::string& background, const BoolKey& soundKey = SettingsKeys::isSound);

  // Opens the exit question (once, however often the key is pressed). Scenes that must
  // ignore the key for a while override this and call it when they may answer.
  void onKeyBackClicked() override;
  // What the scene adds to opening and closing the exit question.
  virtual ExitConfirmPop::Hooks exitPopHooks() { return {}; }
  // Runs when a menu bar press is about to open another scene.
  virtual void beforeMenuLeave() {}

  bool isSoundOn() const { return basics_.soundOn; }
  bool isTall() const { return basics_.tall; }
  bool isExitPopOpen() const { return exitPop_.isOpen(); }

 private:
  SceneBasics basics_;
  ExitConfirmPop exitPop_;
};
