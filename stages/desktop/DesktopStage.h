#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppDelegate.h"
#include "engine/app/LaunchOptions.h"
#include "engine/stage/Script.h"
#include "engine/stage/ScriptRunner.h"
#include "stages/desktop/BackgroundWatch.h"
#include "stages/desktop/DesktopOptions.h"
#include "stages/desktop/FrameStats.h"
#include "stages/desktop/InputRouter.h"
#include "stages/desktop/SceneRenderer.h"
#include "stages/desktop/SdlSession.h"
#include "stages/desktop/StoreConfirm.h"
#include "stages/desktop/StoreConfirmView.h"
#include "stages/desktop/Window.h"

namespace desktop {

// The game in a window. Played by hand it runs on real time at the frame interval; with a
// script it runs the script's frames on virtual time, exactly like the headless stage, but
// draws every frame in the window (and can leave a screenshot of the last one).
class DesktopStage : public eng::ScriptHost {
 public:
  DesktopStage() = default;
  ~DesktopStage() override;

  // The process's exit code.
  int run(const eng::LaunchOptions& options);

  void runFor(double seconds) override;
  void runFrame() override;
  void enterBackground() override;
  void enterForeground() override;
  void timeAway(double seconds) override;

 private:
  static bool loadScript(const std::string& file, std::vector<eng::ScriptCommand>& commands);
  bool start(const eng::LaunchOptions& options, std::string& error);
  static bool useAnswerTable(const std::string& file, std::string& error);
  void syncScriptClock();
  void fitWindowToDesign();
  void installPurchaseDialog();
  void answerPurchases();
  int runScript(const std::vector<eng::ScriptCommand>& commands);
  int runInteractive();
  void frame(double dt);
  void draw();
  void pumpEvents(bool playerInput);
  void followBackground();
  bool saveScreenshot(const std::string& path);
  std::string nextScreenshotPath() const;

  eng::LaunchOptions options_;
  DesktopOptions desktopOptions_;
  // Declared first, so SDL outlives everything below.
  SdlSession sdl_;
  Window window_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<eng::AppDelegate> app_;
  BackgroundWatch background_;
  // Scripted frames are the headless stage's frames.
  static constexpr double kScriptFrame = 1.0 / 60.0;
  // Device clock on a script = start + frames / 60 + time away.
  double scriptStart_ = 0;
  long scriptFrames_ = 0;
  double scriptAway_ = 0;
  FrameStats stats_;
  // Store purchases waiting for the player's answer, and the question that asks it.
  std::shared_ptr<StoreConfirm::Queue> purchases_ = std::make_shared<StoreConfirm::Queue>();
  StoreConfirm store_{purchases_};
  std::unique_ptr<StoreConfirmView> storeView_;
  bool quit_ = false;
  bool screenshotWanted_ = false;
};

}  // namespace desktop
