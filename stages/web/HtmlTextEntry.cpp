/*
 * Ties the focused text box to the page's input and carries the outcome back. follow opens or
 * closes the input when the focus changes, typed copies text into the box, and submit or cancel
 * ends the entry. With box_ null no entry is going on, and those last three do nothing.
 */
#include "stages/web/HtmlTextEntry.h"

#include <emscripten.h>

#include "engine/ui/TextBox.h"

namespace web {

namespace {
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_input_open, (const char* text, int maxLength, float x, float y, float width, float height), {
  Module.hogInput.open(UTF8ToString(text), maxLength, x, y, width, height);
});
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_input_close, (), { Module.hogInput.close(); });
// clang-format on
}  // namespace

void HtmlTextEntry::follow(eng::TextBox* focused, const desktop::Viewport& viewport, float cssScale) {
  // An unchanged focus must stop here: going on would overwrite original_ with half-typed text and
  // open the input again each frame.
  if (focused == box_) return;
  if (box_ && !focused) hog_input_close();
  box_ = focused;
  if (!box_) return;
  original_ = box_->getText();
  const eng::Rect box = box_->getWorldBoundingBox();
  const eng::Vec2 topLeft = viewport.toPixel({box.minX(), box.maxY()});
  const eng::Vec2 bottomRight = viewport.toPixel({box.maxX(), box.minY()});
  hog_input_open(original_.c_str(), box_->getMaxLength(), topLeft.x / cssScale, topLeft.y / cssScale,
                 (bottomRight.x - topLeft.x) / cssScale, (bottomRight.y - topLeft.y) / cssScale);
}

void HtmlTextEntry::typed(const std::string& text) {
  if (!box_) return;
  const int limit = box_->getMaxLength();
  box_->setText(limit > 0 ? eng::utf8Prefix(text, static_cast<size_t>(limit)) : text);
}

void HtmlTextEntry::submit() {
  if (!box_) return;
  eng::TextBox* box = box_;
  // Cleared before the input closes, so a cancel that arrives during the closing finds no box and
  // cannot put the old text back.
  box_ = nullptr;
  hog_input_close();
  box->submitText(box->getText());
}

void HtmlTextEntry::cancel() {
  if (!box_) return;
  eng::TextBox* box = box_;
  box_ = nullptr;
  hog_input_close();
  box->setText(original_);
  box->closeKeyboard();
}

}  // namespace web
