// The player's mouse and keyboard as the device's finger, tilt, back key and keyboard.
#include <SDL.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextBox.h"
#include "stages/desktop/InputRouter.h"
#include "stages/desktop/TiltKeys.h"

namespace desktoptest {
namespace {

// One touch as the scene received it, in design points.
struct Seen {
  eng::TouchPhase phase;
  eng::Vec2 at;
};

// Stands in for a game scene and keeps what the router delivers: every touch in order, the number
// of back keys, and the latest tilt only.
class RecordingScene : public eng::Scene {
 public:
  bool onTouchBegan(const eng::Touch& t) override { return record(eng::TouchPhase::Began, t); }
  void onTouchMoved(const eng::Touch& t) override { record(eng::TouchPhase::Moved, t); }
  void onTouchEnded(const eng::Touch& t) override { record(eng::TouchPhase::Ended, t); }
  void onTouchCancelled(const eng::Touch& t) override { record(eng::TouchPhase::Cancelled, t); }
  void onKeyBackClicked() override { ++backKeys; }
  void onAcceleration(const eng::Acceleration& a) override { tilt = a; }

  std::vector<Seen> touches;
  int backKeys = 0;
  eng::Acceleration tilt;

 private:
  // The true is the answer of onTouchBegan, by which the scene takes the touch; the other handlers
  // drop it.
  bool record(eng::TouchPhase phase, const eng::Touch& t) {
    touches.push_back({phase, t.getLocation()});
    return true;
  }
};

class InputRouterTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    // A skip or fatal failure in the base class only leaves that function, so it is checked here;
    // going on would open a window without a started SDL session.
    if (IsSkipped() || HasFatalFailure()) return;
    // Bars of 340 pixels left and right of a 320 x 480 design area.
    openWindow(1000, 480);
    recorder = std::make_shared<RecordingScene>();
    recorder->setTouchEnabled(true);
    recorder->setKeypadEnabled(true);
    recorder->setAccelerometerEnabled(true);
    eng::Director::shared().runWithScene(recorder);
    // Made after openWindow, which replaces the Window object the router is given. Its viewport
    // must match the window too, or touches land at the wrong design points.
    router = std::make_unique<desktop::InputRouter>(window());
    router->setViewport(window().viewport({320, 480}));
  }
  void TearDown() override {
    // The router goes first because the base class destroys its window, and the director lets go
    // of the scene before the last reference here is dropped.
    router.reset();
    eng::Director::shared().reset();
    recorder.reset();
    RenderFixture::TearDown();
  }

  // Motion and button events use different members of the SDL event. The motion always reports the
  // left button as held, even after a release, so the router has to rely on the button events it
  // has seen.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    router->handle(e);
  }
  // A repeat marks the key-downs the system sends while a key stays held.
  void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    router->handle(e);
  }
  void text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    router->handle(e);
  }
  // Runs one frame of the director's loop. The tests call it before they read the tilt, which
  // reaches the scene with a frame and not with the key event.
  void frame() { eng::Director::shared().mainLoop(1.0f / 60); }

  std::shared_ptr<RecordingScene> recorder;
  std::unique_ptr<desktop::InputRouter> router;
};

TEST_F(InputRouterTest, LeftButtonIsTheFingerInDesignPoints) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 240);  // on the left bar: off the device's screen
  mouse(SDL_MOUSEBUTTONUP, 100, 240);
  EXPECT_TRUE(recorder->touches.empty());

  mouse(SDL_MOUSEBUTTONDOWN, 340 + 160, 240);
  mouse(SDL_MOUSEMOTION, 340 + 200, 100);
  mouse(SDL_MOUSEMOTION, 990, 10);  // dragged over the bar: still the same finger
  mouse(SDL_MOUSEBUTTONUP, 990, 10);
  ASSERT_EQ(recorder->touches.size(), 4u);
  const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Moved, eng::TouchPhase::Moved,
                                    eng::TouchPhase::Ended};
  // Pixel centres, with y counted upwards: pixel x 500 less the bar of 340 is 160, plus a half
  // 160.5; pixel y 240 gives 480 - 240 - 0.5 = 239.5. Points over the bar are not clamped, so x
  // 990 gives 650.5, beyond the 320 of the design area.
  const eng::Vec2 points[] = {{160.5f, 239.5f}, {200.5f, 379.5f}, {650.5f, 469.5f}, {650.5f, 469.5f}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(recorder->touches[i].phase, phases[i]) << i;
    EXPECT_NEAR(recorder->touches[i].at.x, points[i].x, 1e-3) << i;
    EXPECT_NEAR(recorder->touches[i].at.y, points[i].y, 1e-3) << i;
  }
  // A motion without the button held is no touch.
  mouse(SDL_MOUSEMOTION, 500, 200);
  EXPECT_EQ(recorder->touches.size(), 4u);
}

TEST_F(InputRouterTest, LosingTheWindowLiftsTheFingerAndRestsTheDevice) {
  const eng::Acceleration rest = desktop::TiltKeys().current();
  mouse(SDL_MOUSEBUTTONDOWN, 500, 240);
  key(SDL_KEYDOWN, SDLK_RIGHT);
  // Drops both the touch and the held arrow key, whose release events may go to another window.
  router->releaseAll();
  ASSERT_EQ(recorder->touches.size(), 2u);
  EXPECT_EQ(recorder->touches[1].phase, eng::TouchPhase::Cancelled);
  frame();
  EXPECT_EQ(recorder->tilt.x, rest.x);
  EXPECT_EQ(recorder->tilt.z, rest.z);
  mouse(SDL_MOUSEBUTTONUP, 500, 240);  // the release that comes later is not a second end
  EXPECT_EQ(recorder->touches.size(), 2u);
}

TEST_F(InputRouterTest, TheDeviceRestsFromTheStartAndArrowKeysTiltWhileHeld) {
  desktop::TiltKeys keys;
  const eng::Acceleration rest = keys.current();
  frame();
  EXPECT_EQ(recorder->tilt.z, rest.z);  // the first sample is the resting posture
  key(SDL_KEYDOWN, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_w);
  frame();
  // A separate TiltKeys with the same keys held supplies the expected values, so this test checks
  // the routing and not the angles.
  keys.press(SDLK_LEFT);
  keys.press(SDLK_w);
  EXPECT_DOUBLE_EQ(recorder->tilt.x, keys.current().x);
  EXPECT_DOUBLE_EQ(recorder->tilt.z, keys.current().z);
  key(SDL_KEYUP, SDLK_LEFT);
  key(SDL_KEYUP, SDLK_w);
  frame();
  EXPECT_EQ(recorder->tilt.x, rest.x);
  EXPECT_EQ(recorder->tilt.z, rest.z);
}

TEST_F(InputRouterTest, EscapeAndBackspaceAreTheBackKeyOncePerPress) {
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // held: the system repeats it
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  // Three key-downs count as two: the repeated Escape is ignored.
  EXPECT_EQ(recorder->backKeys, 2);
}

TEST_F(InputRouterTest, FocusedTextBoxTakesTheKeyboard) {
  auto box = eng::TextBox::create({200, 30}, "");
  ASSERT_TRUE(box);
  box->setPosition(160, 240);
  recorder->addChild(box);
  std::vector<eng::TextBoxEvent> events;
  box->setCallback([&](eng::TextBox*, eng::TextBoxEvent e) { events.push_back(e); });
  box->openKeyboard();
  // Switches SDL's text input to follow the box. It is called after each change of focus here, as
  // opening or closing the box's keyboard does not do it by itself.
  router->followTextFocus();
  EXPECT_TRUE(SDL_IsTextInputActive());

  text("ぶた");
  text("の");
  key(SDL_KEYDOWN, SDLK_BACKSPACE);  // edits the text, is no back key
  key(SDL_KEYDOWN, SDLK_LEFT);       // typing does not tilt the device
  frame();
  // Backspace took away the whole last character, which is three bytes in UTF-8, and not a single
  // byte.
  EXPECT_EQ(box->getText(), "ぶた");
  EXPECT_EQ(recorder->backKeys, 0);
  EXPECT_EQ(recorder->tilt.x, desktop::TiltKeys().current().x);

  // Return ends the editing without adding to the text; from then on Backspace is the back key
  // again.
  key(SDL_KEYDOWN, SDLK_RETURN);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), eng::TextBoxEvent::Returned);
  EXPECT_EQ(box->getText(), "ぶた");
  router->followTextFocus();
  EXPECT_FALSE(SDL_IsTextInputActive());
  key(SDL_KEYDOWN, SDLK_BACKSPACE);
  EXPECT_EQ(recorder->backKeys, 1);
}

}  // namespace
}  // namespace desktoptest
