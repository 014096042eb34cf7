/*
 * Runs the application in an SDL window, for a player in real time or for a script in fixed steps.
 * run() loads the script, has start() set up device, window, input, sound and application, and
 * then enters one of two loops. Both go through pumpEvents() and frame(), which moves the director
 * on, draws and presents; the player's loop also passes input to the game, shows purchase
 * questions and follows the window into the background. In a script the clock is worked out from
 * the number of frames, so real time does not show in it.
 */
#include "stages/desktop/DesktopStage.h"
#include "stages/desktop/WindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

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
#include "stages/Stage.h"
#include "stages/desktop/MixerBackend.h"

#if HOG_DESKTOP_PLATFORM
#include "platform/StagePlatform.h"
#include "platform/desktop/PurchaseDialog.h"
#endif

namespace desktop {

namespace {

constexpr const char* kTitle = "Hogmire";
// A frame longer than this (a stall, a debugger) is not caught up in one step.
constexpr double kLongestFrame = 0.25;
// Longer than any transfer may take (the HTTP client gives up well before).
constexpr auto kAnswerWait = std::chrono::minutes(3);

// The counter's zero means nothing, so only differences between two readings count. It runs at
// real speed even while DeviceClock is virtual.
double realSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void report(const std::string& message) { std::fprintf(stderr, "hogmire: %s\n", message.c_str()); }

}  // namespace

DesktopStage::~DesktopStage() {
  // The mixer closes with the backend; it must go before SDL does.
  eng::Audio::shared().setBackend(nullptr);
}

// Returns 2 when the script or the setup fails, 1 when the application does not start or the
// script or its screenshot fails, and 0 otherwise. The script is parsed first, so a faulty one is
// reported before a window is opened.
int DesktopStage::run(const eng::LaunchOptions& options) {
  std::vector<eng::ScriptCommand> commands;
  if (!options.scriptFile.empty() && !loadScript(options.scriptFile, commands)) return 2;
  std::string error;
  if (!start(options, error)) {
    report(error);
    return 2;
  }
  if (!app_->applicationDidFinishLaunching()) {
    report("the application did not start");
    return 1;
  }
  // A script answers purchases itself; a player gets the store's dialog.
  if (options_.scriptFile.empty()) installPurchaseDialog();
  // Needs the design size from the director, so it follows the launch of the application.
  fitWindowToDesign();
  const int code = options_.scriptFile.empty() ? runInteractive() : runScript(commands);
  if (desktopOptions_.frameStats) std::fprintf(stderr, "hogmire: %s\n", stats_.summary().c_str());
  return code;
}

// On false, error holds the reason. The steps build on each other: input and store view need the
// open window, and the application is made last, when everything it may use is in place.
bool DesktopStage::start(const eng::LaunchOptions& options, std::string& error) {
  options_ = options;
  const auto parsed = DesktopOptions::parse(options.extra, error);
  if (!parsed) return false;
  desktopOptions_ = *parsed;
  // A script runs on virtual time so its frames are the headless stage's frames.
  if (!eng::prepareDevice(options_, !options_.scriptFile.empty(), error)) return false;
  if (!sdl_.start(error)) return false;
  // Without a display SDL falls back to drawing nowhere: fine for a script, not for a player.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (options_.scriptFile.empty() && (driver == "offscreen" || driver == "dummy")) {
    error = "no display to open the window on (SDL found only '" + driver + "'); set DISPLAY, or use --headless";
    return false;
  }
  // A provisional size, until fitWindowToDesign() sets the real one.
  if (!window_.open(kTitle, 320, 480, error)) return false;
  SDL_StopTextInput();
  renderer_ = std::make_unique<SceneRenderer>(window_.renderer());
  input_ = std::make_unique<InputRouter>(window_);
  storeView_ = std::make_unique<StoreConfirmView>(window_);

  std::string soundError;
  if (auto mixer = MixerBackend::open(soundError)) {
    eng::Audio::shared().setBackend(std::move(mixer));
  } else {
    // A missing sound device is no failure; the game goes on without a backend.
    eng::log("desktop: no sound device (%s); playing silently", soundError.c_str());
  }

  if (!options_.scriptFile.empty()) {
    eng::Director::shared().setAnimationInterval(kScriptFrame);
    // Taken after prepareDevice() has set the clock up; syncScriptClock() counts from this moment.
    scriptStart_ = eng::DeviceClock::now();
  }
  // The table must be in place before the application exists, so that even its first request is
  // answered from it.
  if (!options_.answersFile.empty() && !useAnswerTable(options_.answersFile, error)) return false;
  if (!options_.crashAfterWrite.empty()) {
    error = "--crash-after-write is for the headless stage only";
    return false;
  }
  app_ = makeApplication();
  if (!app_) {
    error = "no application to run";
    return false;
  }
  return true;
}

// Does nothing in a build without the desktop platform, or when no platform object is current.
void DesktopStage::installPurchaseDialog() {
#if HOG_DESKTOP_PLATFORM
  if (auto* side = platform::StagePlatform::current()) {
    side->setPurchasePrompt(std::make_unique<platform::PurchaseDialog>(purchases_));
  }
#endif
}

// Runs once per turn of the player's loop, after the events: answers already given go out before
// the next question is shown.
void DesktopStage::answerPurchases() {
  store_.deliverAnswers();
  const bool japanese = eng::Application::shared().getCurrentLanguage() == eng::kLanguageJapanese;
  // The finger leaves the game when the store's question comes up.
  if (store_.showNext(japanese)) input_->releaseAll();
}

// The largest scale that fits the screen, up to twice the design size (WindowFit).
void DesktopStage::fitWindowToDesign() {
  // A size from the command line wins. With neither that nor a design size, the window keeps the
  // size it was opened with and is still shown.
  int width = desktopOptions_.windowWidth, height = desktopOptions_.windowHeight;
  const eng::Size design = eng::Director::shared().getDesignResolutionSize();
  if (width == 0 && design.width > 0 && design.height > 0) {
    SDL_Rect usable{0, 0, 1280, 1024};
    // When SDL cannot tell the usable area, the 1280 by 1024 above stands. The max turns a failed
    // lookup, -1, into display 0.
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.window())), &usable);
    const eng::Size window = WindowFit::windowFor({static_cast<float>(usable.w), static_cast<float>(usable.h)}, design);
    width = static_cast<int>(window.width);
    height = static_cast<int>(window.height);
  }
  if (width > 0) {
    SDL_SetWindowSize(window_.window(), width, height);
    SDL_SetWindowPosition(window_.window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_ShowWindow(window_.window());
}

bool DesktopStage::loadScript(const std::string& file, std::vector<eng::ScriptCommand>& commands) {
  const auto text = eng::FileUtils::readWholeFile(file);
  if (!text) {
    report("cannot read the script " + file);
    return false;
  }
  std::optional<eng::ScriptError> error;
  // commands is assigned even when the script has an error, so a caller must heed the false.
  commands = eng::parseScript(*text, error);
  if (error) {
    report(file + ": " + error->describe());
    return false;
  }
  return true;
}

// The table is parsed completely before the shared client's transport is replaced, so a bad file
// leaves the old transport in place.
bool DesktopStage::useAnswerTable(const std::string& file, std::string& error) {
  const auto table = eng::FileUtils::readWholeFile(file);
  if (!table) {
    error = file + ": cannot read";
    return false;
  }
  std::string problem;
  auto transport = eng::loadAnswerTable(*table, problem);
  if (!transport) {
    error = file + ": " + problem;
    return false;
  }
  eng::HttpClient::shared().setTransport(std::move(transport));
  return true;
}

// The runner drives this stage through its own methods, such as runFor(). The final screenshot is
// taken only if the script has succeeded.
int DesktopStage::runScript(const std::vector<eng::ScriptCommand>& commands) {
  eng::ScriptRunner runner(*this);
  if (const auto failed = runner.run(commands)) {
    report(options_.scriptFile + ": " + failed->describe());
    return 1;
  }
  if (!options_.screenshotFile.empty() && !saveScreenshot(options_.screenshotFile)) return 1;
  return 0;
}

int DesktopStage::runInteractive() {
  double last = realSeconds();
  double deadline = last;
  while (!quit_ && !eng::Director::shared().hasEnded()) {
    pumpEvents(true);
    answerPurchases();
    followBackground();
    const double interval = eng::Director::shared().getAnimationInterval();
    if (background_.inBackground()) {
      // Nothing moves in the background: sleep until the window comes back, keeping the
      // still picture on screen for a window manager that asks for it again.
      SDL_WaitEventTimeout(nullptr, 100);
      draw();
      window_.present();
      // Starting both afresh keeps the time away from counting as one long frame or as frames to
      // catch up.
      last = deadline = realSeconds();
      continue;
    }
    const double now = realSeconds();
    frame(std::clamp(now - last, 0.0, kLongestFrame));
    last = now;
    // The next frame is due one interval after the last deadline, not after now, so small delays
    // even out. The second term limits the arrears to one interval: at 1/60 s a frame, a stall of
    // half a second leaves the deadline 1/60 s behind and not thirty frames, so no burst follows.
    deadline = std::max(deadline + interval, realSeconds() - interval);
    const double wait = deadline - realSeconds();
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  return 0;
}

void DesktopStage::runFor(double seconds) {
  // Rounded to the nearest frame, because the division may fall just short of a whole number: half
  // a second at 1/60 s a frame must give 30, not 29.
  const long frames = std::lround(seconds / kScriptFrame);
  for (long i = 0; i < frames && !quit_ && !eng::Director::shared().hasEnded(); ++i) runFrame();
}

// Waiting for open requests first lets their answers fall into the same frame on every run,
// however slow the network is. Player input is left out, but closing the window and F12 still
// work.
void DesktopStage::runFrame() {
  eng::HttpClient& http = eng::HttpClient::shared();
  if (http.inFlight() > 0 && !http.waitUntilArrived(kAnswerWait)) eng::log("desktop: no HTTP answer yet, going on");
  pumpEvents(false);
  frame(kScriptFrame);
}

void DesktopStage::enterBackground() {
  if (app_) app_->applicationDidEnterBackground();
}

void DesktopStage::enterForeground() {
  if (app_) app_->applicationWillEnterForeground();
}

// The time is added to the offset and the clock jumps at once, without a frame being run.
void DesktopStage::timeAway(double seconds) {
  scriptAway_ += seconds;
  syncScriptClock();
}

// On virtual time the clock is set from the frame count, never summed, so it cannot drift
// from the headless stage's.
void DesktopStage::syncScriptClock() {
  if (!eng::DeviceClock::isVirtual()) return;
  // After 90 frames and 10 seconds away the target is the start plus 11.5 seconds. Advancing by
  // the difference makes a second call in the same frame change nothing.
  const double target = scriptStart_ + scriptAway_ + static_cast<double>(scriptFrames_) / 60.0;
  eng::DeviceClock::advance(target - eng::DeviceClock::now());
}

void DesktopStage::frame(double dt) {
  const double began = realSeconds();
  // Counted before the main loop, so the scene already sees this frame's time.
  ++scriptFrames_;
  syncScriptClock();
  eng::Director& director = eng::Director::shared();
  // A director that is not animating skips the step, but its picture is still drawn and presented.
  if (director.isAnimating()) director.mainLoop(static_cast<float>(dt));
  input_->followTextFocus();
  draw();
  // Must come before present(), after which SDL no longer guarantees the drawn picture. With a
  // screenshot file given, each F12 writes to that same file; otherwise each gets a new number.
  if (screenshotWanted_) {
    screenshotWanted_ = false;
    saveScreenshot(options_.screenshotFile.empty() ? nextScreenshotPath() : options_.screenshotFile);
  }
  window_.present();
  stats_.add(realSeconds() - began);
}

// The viewport is worked out anew for each draw, so a resized window takes effect at once. Input,
// scene and store view share it, which keeps touches in line with the picture. The store view is
// drawn last, to lie on top.
void DesktopStage::draw() {
  eng::Director& director = eng::Director::shared();
  const Viewport viewport = window_.viewport(director.getDesignResolutionSize());
  director.setFrameSize(static_cast<float>(viewport.outputWidth()), static_cast<float>(viewport.outputHeight()));
  input_->setViewport(viewport);
  renderer_->draw(director.getRunningScene(), viewport);
  storeView_->draw(store_, viewport);
}

// Without playerInput, quitting, F12 and the window's state are still followed, but nothing
// reaches the game or the store's question.
void DesktopStage::pumpEvents(bool playerInput) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      store_.closeAll();
      quit_ = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
      screenshotWanted_ = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: background_.minimised(); break;
        // Each of these three means the window can be seen again, so each ends the minimised
        // state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: background_.restored(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          background_.focusLost(realSeconds());
          // A button let go while another window has the focus may never be reported here, which
          // would leave the finger down.
          if (playerInput) input_->releaseAll();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: background_.focusGained(); break;
        default: break;
      }
    } else if (playerInput && store_.isUp()) {
      // While a question is up it takes the input alone, and the game beneath gets none of it.
      storeView_->handle(event, store_, window_.viewport(eng::Director::shared().getDesignResolutionSize()));
    } else if (playerInput) {
      input_->handle(event);
    }
  }
}

void DesktopStage::followBackground() {
  switch (background_.poll(realSeconds())) {
    case BackgroundWatch::Change::EnterBackground: enterBackground(); break;
    case BackgroundWatch::Change::EnterForeground: enterForeground(); break;
    case BackgroundWatch::Change::None: break;
  }
}

// A script's screenshot comes after its last frame was presented, so the picture is drawn again
// here, without moving the game on.
bool DesktopStage::saveScreenshot(const std::string& path) {
  // Read back what is on screen now: the frame just drawn, not yet presented.
  draw();
  std::string error;
  if (!window_.savePng(path, error)) {
    report("screenshot: " + error);
    return false;
  }
  eng::log("desktop: screenshot written to %s", path.c_str());
  return true;
}

// Takes the first number whose file cannot be read: with screenshot-1 and screenshot-3 present,
// the answer is screenshot-2.
std::string DesktopStage::nextScreenshotPath() const {
  const std::string dir = eng::FileUtils::shared().getWritablePath();
  for (int n = 1;; ++n) {
    const std::string path = dir + "screenshot-" + std::to_string(n) + ".png";
    if (!eng::FileUtils::readWholeFile(path)) return path;
  }
}

}  // namespace desktop

int runDesktopStage(const eng::LaunchOptions& options) {
  desktop::DesktopStage stage;
  return stage.run(options);
}
