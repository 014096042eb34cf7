#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppDelegate.h"
#include "engine/app/LaunchOptions.h"
#include "engine/stage/ScriptRunner.h"
#include "stages/desktop/StoreConfirm.h"
#include "stages/web/HtmlTextEntry.h"
#include "stages/web/SceneRenderer.h"
#include "stages/web/StoreQuestionView.h"

namespace web {

// The game in a browser tab: one frame per animation frame of the page, drawn with WebGL;
// the page's events (stages/web/shell/page.js) come in through the hog_* entry points.
// With a script (the tests) the script runs first on the headless stage's virtual frames,
// then the moment it ends stays on screen.
class WebStage : public eng::ScriptHost {
 public:
  static constexpr double kScriptFrame = 1.0 / 60;

  // False, with the reason, when the game cannot start.
  bool start(const eng::LaunchOptions& options, std::string& error);
  void frame();

  // Canvas pixels (top-left origin). Phases as eng::TouchPhase.
  void touch(int phase, float x, float y);
  void backKey();
  void enterKey();
  void tiltKeys(int keys);
  void orientation(double beta, double gamma);
  void visibility(bool visible);
  // The moment on screen drawn whole again, the game not stepped (the page's, after it
  // lost the canvas's pixels; the tests', to check the kept canvas against it).
  void repaint();
  HtmlTextEntry& textEntry() { return entry_; }
  // What the tests and the page read: scene, frame count, pictures still loading, pictures
  // the last frame could not draw.
  std::string status() const;

  void runFor(double seconds) override;
  void runFrame() override;
  void enterBackground() override;
  void enterForeground() override;
  void timeAway(double seconds) override;

 private:
  bool runScript(std::string& error);
  void stepGame(double dt);
  void draw();
  void syncScriptClock();
  Viewport currentViewport() const;

  eng::LaunchOptions options_;
  std::unique_ptr<eng::AppDelegate> app_;
  SceneRenderer renderer_;
  StoreQuestionView storeView_;
  std::shared_ptr<desktop::StoreConfirm::Queue> purchases_ = std::make_shared<desktop::StoreConfirm::Queue>();
  desktop::StoreConfirm store_{purchases_};
  HtmlTextEntry entry_;
  bool fingerDown_ = false;
  bool background_ = false;
  bool scripted_ = false;
  bool thenPlay_ = false;
  bool tiltFromKeys_ = false;
  bool drawnWhole_ = false;
  double lastFrame_ = 0;
  double scriptStart_ = 0;
  double scriptAway_ = 0;
  long scriptFrames_ = 0;
  unsigned long frames_ = 0;
  double frameSeconds_ = 0;  // the game's update and drawing, summed for the frame-time figure
};

}  // namespace web
