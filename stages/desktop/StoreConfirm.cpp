/*
 * Runs the purchase question as a small state machine fed by the queue. showNext moves the front
 * product into up_, a click or key ends in answer(), which records the result and empties up_, and
 * deliverAnswers later passes the records to the application. No input call reaches the game
 * directly, and the next product comes up only through another showNext.
 */
#include "stages/desktop/StoreConfirm.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"

namespace desktop {

namespace {
constexpr float kPanelWidth = 280;
constexpr float kPanelHeight = 180;
constexpr float kMargin = 16;
constexpr float kTitleHeight = 28;
constexpr float kButtonHeight = 40;
}  // namespace

StoreTexts StoreTexts::forProduct(const std::string& productId, bool japanese) {
  if (japanese) return {"ストア", "ポイントパック「" + productId + "」を購入しますか？", "購入する", "キャンセル"};
  return {"Store", "Buy the point pack \"" + productId + "\"?", "Buy", "Cancel"};
}

// On a 320 x 480 design the panel is 280 x 180 at (20, 150). Its inner width is 248, so each
// button is (248 - 16) / 2 = 116 wide, with cancel at x 36 and buy at 168. The message takes what
// is left between the buttons and the title, here from y 222 to 286, and is held at zero height
// when the panel is too low for it.
StoreLayout StoreLayout::centredIn(const eng::Size& design) {
  const float width = std::min(kPanelWidth, design.width - 2 * kMargin);
  const float height = std::min(kPanelHeight, design.height - 2 * kMargin);
  const eng::Rect panel{(design.width - width) / 2, (design.height - height) / 2, width, height};
  const float inner = width - 2 * kMargin;
  const float buttonWidth = (inner - kMargin) / 2;
  const float buttonY = panel.minY() + kMargin;
  const float titleY = panel.maxY() - kMargin - kTitleHeight;
  const float messageY = buttonY + kButtonHeight + kMargin;
  const float left = panel.minX() + kMargin;
  return {panel,
          {left, titleY, inner, kTitleHeight},
          {left, messageY, inner, std::max(0.0f, titleY - messageY)},
          {left + buttonWidth + kMargin, buttonY, buttonWidth, kButtonHeight},
          {left, buttonY, buttonWidth, kButtonHeight}};
}

bool StoreConfirm::showNext(bool japanese) {
  if (up_ || queue_->empty()) return false;
  const std::string productId = queue_->front();
  queue_->pop_front();
  up_ = Shown{productId, StoreTexts::forProduct(productId, japanese)};
  return true;
}

StoreConfirm::Button StoreConfirm::buttonAt(const eng::Vec2& point, const eng::Size& design) {
  const StoreLayout layout = StoreLayout::centredIn(design);
  if (layout.buy.containsPoint(point)) return Button::Buy;
  if (layout.cancel.containsPoint(point)) return Button::Cancel;
  return Button::None;
}

void StoreConfirm::press(const eng::Vec2& point, const eng::Size& design) {
  if (up_) up_->pressed = buttonAt(point, design);
}

// A press that slides off its button before the release answers nothing, as on a phone.
void StoreConfirm::release(const eng::Vec2& point, const eng::Size& design) {
  if (!up_) return;
  // Cleared by each release, whatever comes of it, so that a later release needs a press of its
  // own.
  const Button pressed = std::exchange(up_->pressed, Button::None);
  if (pressed == Button::None || buttonAt(point, design) != pressed) return;
  answer(pressed == Button::Buy);
}

#ifndef __EMSCRIPTEN__
void StoreConfirm::key(SDL_Keycode key) {
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
    answerByKey(true);
  else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
    answerByKey(false);
}
#endif

void StoreConfirm::answerByKey(bool buy) {
  if (up_) answer(buy);
}

void StoreConfirm::closeAll() {
  // The one up was asked first, so its answer goes in ahead of the queue's.
  if (up_) answer(false);
  for (const std::string& productId : *queue_) answers_.push_back({productId, false});
  queue_->clear();
}

// Needs up_ to be set, which its callers check; the id is copied before reset() destroys it.
void StoreConfirm::answer(bool bought) {
  answers_.push_back({up_->productId, bought});
  up_.reset();
}

void StoreConfirm::deliverAnswers() {
  // Taken first: the game may ask for another purchase while it hears this answer.
  const std::vector<Answer> answers = std::move(answers_);
  answers_.clear();
  for (const Answer& a : answers) eng::Application::shared().deliverPurchaseResult(a.bought, a.productId);
}

}  // namespace desktop
