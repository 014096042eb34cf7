#pragma once

#include <SDL.h>

#include "stages/desktop/TextEntry.h"
#include "stages/desktop/TiltKeys.h"
#include "stages/desktop/Viewport.h"

namespace desktop {

class Window;

// Turns the player's mouse and keyboard into the device's input: the left button is the
// one finger, the arrow keys / WASD tilt the device, Escape (and Backspace while no text
// box has the keyboard) is the back key, and typed text goes to the focused text box.
class InputRouter {
 public:
  // The device starts in its resting posture, so a hunt's first sample is its level.
  explicit InputRouter(const Window& window) : window_(window) { sendTilt(); }

  // The design area the next events are read against.
  void setViewport(const Viewport& viewport) { viewport_ = viewport; }
  void handle(const SDL_Event& event);
  // After a frame: follows the engine's text focus (turning the system's text input on or
  // off and placing the input method's window by the box).
  void followTextFocus();
  // Lifts the finger and lets the device rest (the window lost the focus).
  void releaseAll();

 private:
  void mouseDown(const SDL_MouseButtonEvent& e);
  void mouseMove(const SDL_MouseMotionEvent& e);
  void mouseUp(const SDL_MouseButtonEvent& e);
  void keyDown(const SDL_KeyboardEvent& e);
  void keyUp(const SDL_KeyboardEvent& e);
  void sendTilt();
  eng::Vec2 designPoint(int x, int y) const;
  void placeInputMethod();

  const Window& window_;
  Viewport viewport_;
  TiltKeys tilt_;
  TextEntry entry_;
  bool fingerDown_ = false;
  bool textInput_ = false;
};

}  // namespace desktop
