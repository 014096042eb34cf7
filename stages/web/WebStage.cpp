#include "stages/web/WebStage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/network/AnswerTable.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/stage/Script.h"
#include "engine/stage/StageSetup.h"
#include "platform/StagePlatform.h"
#include "platform/desktop/PurchaseDialog.h"
#include "stages/web/StartupMarks.h"
#include "stages/web/Tilt.h"
#include "stages/web/WebAudioBackend.h"

std::unique_ptr<eng::AppDelegate> makeApplication();

namespace web {

namespace {

// A frame longer than this (a tab brought back, a debugger) is not caught up in one step.
constexpr double kLongestFrame = 0.25;
constexpr auto kAnswerWait = std::chrono::minutes(3);

double realSeconds() { return emscripten_get_now() / 1000.0; }

// Canvas pixels per CSS pixel (the screen's pixel ratio, as the page sized the canvas).
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(float, hog_css_scale, (), { return Module.hogCanvasScale(); });
// clang-format on
// Files the write-through keeps in the browser's store: after every frame that wrote one.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_persist, (), { Module.hogStorage.persistIfWritten(); });
// clang-format on

}  // namespace

bool WebStage::start(const eng::LaunchOptions& options, std::string& error) {
  options_ = options;
  scripted_ = !options.scriptFile.empty();
  for (const std::string& extra : options.extra) {
    // After the script the game goes on in real time, the player's (the tests') to touch and tilt.
    if (extra == "--then-play" && scripted_)
      thenPlay_ = true;
    else {
      error = "unknown option " + extra;
      return false;
    }
  }
  if (!eng::prepareDevice(options_, scripted_, error)) return false;
  markStartup("device");
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.antialias = false;
  attributes.depth = false;
  attributes.stencil = false;
  // Plain WebGL 1 is all the drawing needs; enabling every extension costs tens of ms at start.
  attributes.enableExtensionsByDefault = false;
  // The canvas keeps its pixels: a frame draws only what changed (SceneRenderer).
  attributes.preserveDrawingBuffer = true;
  // The page made the context with these same attributes while the code downloaded
  // (shell/page.js); asked again, the browser hands back that one.
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "this browser cannot draw with WebGL";
    return false;
  }
  if (!renderer_.init() || !storeView_.init()) {
    error = "cannot set up the WebGL drawing";
    return false;
  }
  markStartup("webgl");
  eng::Audio::shared().setBackend(std::make_unique<WebAudioBackend>());
  if (!options_.answersFile.empty()) {
    const auto table = eng::FileUtils::readWholeFile(options_.answersFile);
    auto transport = table ? eng::loadAnswerTable(*table, error) : nullptr;
    if (!transport) {
      if (!table) error = options_.answersFile + ": cannot read";
      return false;
    }
    eng::HttpClient::shared().setTransport(std::move(transport));
  }
  if (scripted_) {
    eng::Director::shared().setAnimationInterval(kScriptFrame);
    scriptStart_ = eng::DeviceClock::now();
  }
  app_ = makeApplication();
  if (!app_ || !app_->applicationDidFinishLaunching()) {
    error = "the application did not start";
    return false;
  }
  markStartup("scene");
  // A script answers purchases itself; a player gets the store's question.
  if (!scripted_) {
    if (auto* side = platform::StagePlatform::current())
      side->setPurchasePrompt(std::make_unique<platform::PurchaseDialog>(purchases_));
  }
  lastFrame_ = realSeconds();
  return !scripted_ || runScript(error);
}

bool WebStage::runScript(std::string& error) {
  const auto text = eng::FileUtils::readWholeFile(options_.scriptFile);
  if (!text) {
    error = "cannot read the script " + options_.scriptFile;
    return false;
  }
  std::optional<eng::ScriptError> problem;
  const auto commands = eng::parseScript(*text, problem);
  if (!problem) {
    eng::ScriptRunner runner(*this);
    problem = runner.run(commands);
  }
  if (problem) {
    error = options_.scriptFile + ": " + problem->describe();
    return false;
  }
  if (thenPlay_) {
    scripted_ = false;
    lastFrame_ = realSeconds();
    return true;
  }
  // The moment the script ends stays on screen.
  eng::Director::shared().stopAnimation();
  return true;
}

void WebStage::frame() {
  const double now = realSeconds();
  const double dt = std::clamp(now - lastFrame_, 0.0, kLongestFrame);
  lastFrame_ = now;
  if (background_) return;
  const double began = realSeconds();
  if (!scripted_) {
    store_.deliverAnswers();
    const bool japanese = eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese;
    // The finger leaves the game when the store's question comes up.
    if (store_.showNext(japanese) && fingerDown_) {
      fingerDown_ = false;
      eng::Director::shared().dispatchTouch(eng::TouchPhase::Cancelled, {});
    }
    stepGame(dt);
  }
  draw();
  frameSeconds_ += realSeconds() - began;
  ++frames_;
  if (!drawnWhole_ && renderer_.missing() == 0 && eng::Director::shared().getRunningScene()) {
    drawnWhole_ = true;
    markStartup("first whole frame");
  }
  hog_persist();
}

void WebStage::stepGame(double dt) {
  // A game that began on a script's virtual clock goes on with it, at the pace of real time.
  if (thenPlay_ && !scripted_ && eng::DeviceClock::isVirtual()) eng::DeviceClock::advance(dt);
  eng::Director& director = eng::Director::shared();
  if (director.isAnimating()) director.mainLoop(static_cast<float>(dt));
}

Viewport WebStage::currentViewport() const {
  int width = 0, height = 0;
  emscripten_get_canvas_element_size("#canvas", &width, &height);
  return Viewport(eng::Director::shared().getDesignResolutionSize(), width, height);
}

void WebStage::draw() {
  eng::Director& director = eng::Director::shared();
  const Viewport viewport = currentViewport();
  director.setFrameSize(static_cast<float>(viewport.outputWidth()), static_cast<float>(viewport.outputHeight()));
  entry_.follow(director.getFocusedTextBox(), viewport, hog_css_scale());
  renderer_.begin(viewport);
  renderer_.scene(director.getRunningScene());
  storeView_.draw(store_, renderer_);
  renderer_.finish();
}

void WebStage::touch(int phase, float x, float y) {
  const Viewport viewport = currentViewport();
  const eng::Vec2 point = viewport.toDesign({x, y});
  const auto touchPhase = static_cast<eng::TouchPhase>(phase);
  if (store_.isUp()) {
    if (touchPhase == eng::TouchPhase::Began)
      store_.press(point, viewport.design());
    else if (touchPhase == eng::TouchPhase::Ended)
      store_.release(point, viewport.design());
    return;
  }
  eng::Director& director = eng::Director::shared();
  switch (touchPhase) {
    case eng::TouchPhase::Began:
      // A touch on the bars is off the device's screen.
      if (fingerDown_ || !viewport.containsPixel({x, y})) return;
      fingerDown_ = true;
      director.dispatchTouch(touchPhase, point);
      break;
    case eng::TouchPhase::Moved:
      if (fingerDown_) director.dispatchTouch(touchPhase, point);
      break;
    case eng::TouchPhase::Ended:
    case eng::TouchPhase::Cancelled:
      if (!fingerDown_) return;
      fingerDown_ = false;
      director.dispatchTouch(touchPhase, point);
      break;
  }
}

void WebStage::backKey() {
  if (store_.isUp())
    store_.answerByKey(false);
  else if (entry_.active())
    entry_.cancel();
  else
    eng::Director::shared().dispatchBackKey();
}

void WebStage::enterKey() {
  if (store_.isUp()) store_.answerByKey(true);
}

void WebStage::tiltKeys(int keys) {
  // Letters typed into the box must not tilt the device.
  if (entry_.active()) keys = 0;
  tiltFromKeys_ = keys != 0;
  const eng::Acceleration a = Tilt::fromKeys(keys);
  eng::Director::shared().setAcceleration(a.x, a.y, a.z);
}

void WebStage::orientation(double beta, double gamma) {
  // Keys held on a computer win over a sensor that reports a desk's lean.
  if (tiltFromKeys_) return;
  const eng::Acceleration a = Tilt::fromOrientation(beta, gamma);
  eng::Director::shared().setAcceleration(a.x, a.y, a.z);
}

void WebStage::visibility(bool visible) {
  if (visible == !background_ || scripted_) return;
  background_ = !visible;
  if (background_) {
    if (fingerDown_) {
      fingerDown_ = false;
      eng::Director::shared().dispatchTouch(eng::TouchPhase::Cancelled, {});
    }
    app_->applicationDidEnterBackground();
    hog_persist();
  } else {
    app_->applicationWillEnterForeground();
    // A browser may drop a hidden canvas's pixels.
    renderer_.forget();
    lastFrame_ = realSeconds();
  }
}

void WebStage::repaint() {
  renderer_.forget();
  draw();
}

std::string WebStage::status() const {
  const eng::Scene* scene = eng::Director::shared().getRunningScene();
  const eng::Size design = eng::Director::shared().getDesignResolutionSize();
  nlohmann::json s{{"scene", scene ? scene->className() : ""},
                   {"design", {design.width, design.height}},
                   {"frames", frames_},
                   {"loading", renderer_.textures().loading()},
                   {"missing", renderer_.missing()},
                   {"storeUp", store_.isUp()},
                   {"textOpen", entry_.active()},
                   {"frameSeconds", frameSeconds_},
                   {"drawCalls", renderer_.drawCalls()},
                   {"redrawnPixels", renderer_.redrawnPixels()},
                   {"shadedPixels", renderer_.shadedPixels()}};
  return s.dump();
}

void WebStage::runFor(double seconds) {
  const long frames = std::lround(seconds / kScriptFrame);
  for (long i = 0; i < frames && !eng::Director::shared().hasEnded(); ++i) runFrame();
}

void WebStage::runFrame() {
  eng::HttpClient& http = eng::HttpClient::shared();
  if (http.inFlight() > 0 && !http.waitUntilArrived(kAnswerWait)) eng::log("web: no HTTP answer yet, going on");
  ++scriptFrames_;
  syncScriptClock();
  stepGame(kScriptFrame);
}

void WebStage::enterBackground() { app_->applicationDidEnterBackground(); }
void WebStage::enterForeground() { app_->applicationWillEnterForeground(); }
void WebStage::timeAway(double seconds) {
  scriptAway_ += seconds;
  syncScriptClock();
}

// On virtual time the clock is set from the frame count, never summed, so it cannot drift
// from the headless stage's.
void WebStage::syncScriptClock() {
  if (!eng::DeviceClock::isVirtual()) return;
  const double target = scriptStart_ + scriptAway_ + static_cast<double>(scriptFrames_) / 60.0;
  eng::DeviceClock::advance(target - eng::DeviceClock::now());
}

}  // namespace web
