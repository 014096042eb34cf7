#pragma once

// The web stage shares these rules and has no SDL keys.
#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace desktop {

// What the store's confirmation says, in the game's language.
struct StoreTexts {
  std::string title;
  std::string message;
  std::string buy;
  std::string cancel;

  static StoreTexts forProduct(const std::string& productId, bool japanese);
};

// Where the confirmation's parts sit, in design points (y up), centred on the design area.
struct StoreLayout {
  eng::Rect panel;
  eng::Rect title;
  eng::Rect message;
  eng::Rect buy;
  eng::Rect cancel;

  static StoreLayout centredIn(const eng::Size& design);
};

// The store's confirm / cancel question, one purchase at a time: the products the game asks
// for wait in the queue, the one up is answered by a click on a button (pressed and released
// on the same one), Return (buy), Escape or the back key (cancel), or the window closing
// (every purchase cancelled). Answers wait here until the stage delivers them between frames.
class StoreConfirm {
 public:
  using Queue = std::deque<std::string>;
  struct Answer {
    std::string productId;
    bool bought = false;
  };

  explicit StoreConfirm(std::shared_ptr<Queue> queue) : queue_(std::move(queue)) {}

  // Puts the next queued product up when none is; true when one has just come up.
  bool showNext(bool japanese);
  bool isUp() const { return up_.has_value(); }
  const std::string& productId() const { return up_->productId; }
  const StoreTexts& texts() const { return up_->texts; }

  // The mouse's left button at a design point, over the given design area.
  void press(const eng::Vec2& point, const eng::Size& design);
  void release(const eng::Vec2& point, const eng::Size& design);
#ifndef __EMSCRIPTEN__
  void key(SDL_Keycode key);
#endif
  // A key that answers: Return buys, Escape or the back key cancels.
  void answerByKey(bool buy);
  // The window is closing: the one up and every queued purchase are cancelled.
  void closeAll();

  // Hands the answers to the game (on the caller's thread) and forgets them.
  void deliverAnswers();
  const std::vector<Answer>& answers() const { return answers_; }

 private:
  enum class Button { None, Buy, Cancel };
  struct Shown {
    std::string productId;
    StoreTexts texts;
    Button pressed = Button::None;
  };
  static Button buttonAt(const eng::Vec2& point, const eng::Size& design);
  void answer(bool bought);

  std::shared_ptr<Queue> queue_;
  std::optional<Shown> up_;
  std::vector<Answer> answers_;
};

}  // namespace desktop
