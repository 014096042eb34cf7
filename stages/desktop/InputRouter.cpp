/*
 * Translates SDL events into touches, back presses, tilt and typed text for the engine's shared
 * Director. Mouse positions go from window units to output pixels to design points, and a touch
 * that began inside the viewport lasts until the button is released or releaseAll cancels it.
 * While a text entry is active it takes the key presses, and followTextFocus keeps SDL's text
 * input in step with the engine's focus.
 */
#include "stages/desktop/InputRouter.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/ui/TextBox.h"
#include "stages/desktop/Window.h"

namespace desktop {

eng::Vec2 InputRouter::designPoint(int x, int y) const { return viewport_.toDesign(window_.windowToOutput(x, y)); }

void InputRouter::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: mouseDown(event.button); break;
    case SDL_MOUSEMOTION: mouseMove(event.motion); break;
    case SDL_MOUSEBUTTONUP: mouseUp(event.button); break;
    case SDL_KEYDOWN: keyDown(event.key); break;
    case SDL_KEYUP: keyUp(event.key); break;
    case SDL_TEXTINPUT: entry_.type(event.text.text); break;
    case SDL_TEXTEDITING: entry_.compose(event.edit.text); break;
    default: break;
  }
}

void InputRouter::mouseDown(const SDL_MouseButtonEvent& e) {
  if (e.button != SDL_BUTTON_LEFT || fingerDown_) return;
  // A press on the bars is off the device's screen.
  if (!viewport_.containsPixel(window_.windowToOutput(e.x, e.y))) return;
  fingerDown_ = true;
  eng::Director::shared().dispatchTouch(eng::TouchPhase::Began, designPoint(e.x, e.y));
}

void InputRouter::mouseMove(const SDL_MouseMotionEvent& e) {
  if (!fingerDown_) return;
  eng::Director::shared().dispatchTouch(eng::TouchPhase::Moved, designPoint(e.x, e.y));
}

void InputRouter::mouseUp(const SDL_MouseButtonEvent& e) {
  // There is no bounds test here: a drag released over the bars must still end its touch, or
  // fingerDown_ would stay set and block the next press.
  if (e.button != SDL_BUTTON_LEFT || !fingerDown_) return;
  fingerDown_ = false;
  eng::Director::shared().dispatchTouch(eng::TouchPhase::Ended, designPoint(e.x, e.y));
}

void InputRouter::keyDown(const SDL_KeyboardEvent& e) {
  const SDL_Keycode key = e.keysym.sym;
  if (entry_.active()) {
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
      entry_.submit();
    else if (key == SDLK_ESCAPE)
      entry_.cancel();
    else if (key == SDLK_BACKSPACE)
      entry_.backspace();
    // Letters typed into the box must not tilt the device.
    return;
  }
  if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
    if (!e.repeat) eng::Director::shared().dispatchBackKey();
    return;
  }
  // A held key repeats its key-down event, so repeats are dropped before they reach the tilt.
  if (!e.repeat && tilt_.press(key)) sendTilt();
}

void InputRouter::keyUp(const SDL_KeyboardEvent& e) {
  if (tilt_.release(e.keysym.sym)) sendTilt();
}

void InputRouter::sendTilt() {
  const eng::Acceleration a = tilt_.current();
  eng::Director::shared().setAcceleration(a.x, a.y, a.z);
}

void InputRouter::releaseAll() {
  if (fingerDown_) {
    fingerDown_ = false;
    // No mouse event is at hand to give a position, so the cancelled touch carries a default
    // point.
    eng::Director::shared().dispatchTouch(eng::TouchPhase::Cancelled, {});
  }
  tilt_.releaseAll();
  sendTilt();
}

void InputRouter::followTextFocus() {
  const bool changed = entry_.follow(eng::Director::shared().getFocusedTextBox());
  // A change of box while text input is already on also comes through here, so the input method's
  // window moves to the new box.
  if (entry_.active() && (changed || !textInput_)) {
    // A key still held when typing starts would go on tilting the device, so the tilt is reset
    // first.
    tilt_.releaseAll();
    sendTilt();
    placeInputMethod();
    SDL_StartTextInput();
    textInput_ = true;
  } else if (!entry_.active() && textInput_) {
    SDL_StopTextInput();
    textInput_ = false;
  }
}

void InputRouter::placeInputMethod() {
  const eng::Rect box = entry_.box()->getWorldBoundingBox();
  // Design y grows upwards and pixel y downwards, so the box's maxY is its top edge on screen.
  const eng::Vec2 topLeft = viewport_.toPixel({box.minX(), box.maxY()});
  const eng::Vec2 bottomRight = viewport_.toPixel({box.maxX(), box.minY()});
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.window(), &ww, &wh);
  // SDL wants this rectangle in window units, which can differ from output pixels: 1600 pixels
  // across an 800 unit window give 0.5, so pixel 300 becomes 150. An output size of zero falls
  // back to 1 instead of dividing by it.
  const float sx = viewport_.outputWidth() > 0 ? static_cast<float>(ww) / viewport_.outputWidth() : 1;
  const float sy = viewport_.outputHeight() > 0 ? static_cast<float>(wh) / viewport_.outputHeight() : 1;
  SDL_Rect rect{static_cast<int>(topLeft.x * sx), static_cast<int>(topLeft.y * sy),
                static_cast<int>(std::ceil((bottomRight.x - topLeft.x) * sx)),
                static_cast<int>(std::ceil((bottomRight.y - topLeft.y) * sy))};
  SDL_SetTextInputRect(&rect);
}

}  // namespace desktop
