/*
 * Shows an editable text through a label child, with an optional picture stretched behind it.
 * Which box is being edited is kept in the Director, not in the box, so at most one has the
 * keyboard. A tap that ends inside the box opens it, and submitText() brings in the finished text
 * and reports the events to the callback. The label is made in create(), so a box has to come from
 * there before its setters are used.
 */
#include "engine/ui/TextBox.h"

#include "engine/label/Graphemes.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"

namespace eng {
namespace {
constexpr float kInset = 4;  // text starts this far in from the left edge
constexpr float kDefaultFontSize = 16;
}  // namespace

size_t utf8Length(const std::string& text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped: é is the bytes C3 A9 and counts
  // as one.
  for (const unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

std::string utf8Prefix(const std::string& text, size_t codePoints) { return wholeCharacterPrefix(text, codePoints); }

TextBox::TextBox() { setAnchorPoint({0.5f, 0.5f}); }

TextBox::~TextBox() {
  // The Director holds a plain pointer, which would be left pointing at a destroyed box.
  if (Director::shared().getFocusedTextBox() == this) Director::shared().setFocusedTextBox(nullptr);
}

std::shared_ptr<TextBox> TextBox::create(const Size& size, const std::string& backgroundImage) {
  auto box = std::make_shared<TextBox>();
  box->setContentSize(size);
  if (!backgroundImage.empty()) {
    box->background_ = Sprite::create(backgroundImage);
    if (!box->background_) return nullptr;
    const Size picture = box->background_->getContentSize();
    box->background_->setAnchorPoint({0, 0});
    // Stretched to the box.
    if (picture.width > 0 && picture.height > 0) {
      // A picture 50 wide in a box 200 wide gets scale 4. The size test above prevents a division
      // by zero.
      box->background_->setScaleX(size.width / picture.width);
      box->background_->setScaleY(size.height / picture.height);
    }
    box->addChild(box->background_, -1);
  }
  box->label_ = Label::create("", "Helvetica", kDefaultFontSize, Size(0, 0), TextAlignment::Left);
  box->label_->setAnchorPoint({0, 0.5f});
  box->label_->setPosition(kInset, size.height / 2);
  box->addChild(box->label_, 1);
  box->refreshLabel();
  return box;
}

void TextBox::setText(const std::string& text) {
  // Testing for above zero also keeps a negative limit out of the cast to size_t, where it would
  // become a huge number.
  text_ = maxLength_ > 0 ? utf8Prefix(text, static_cast<size_t>(maxLength_)) : text;
  refreshLabel();
}

void TextBox::setPlaceholder(const std::string& text) {
  placeholder_ = text;
  refreshLabel();
}

void TextBox::setFontName(const std::string& name) { label_->setFontName(name); }
void TextBox::setFontSize(float size) { label_->setFontSize(size); }

void TextBox::setFontColor(const Color3B& color) {
  fontColor_ = color;
  refreshLabel();
}

void TextBox::setPlaceholderFontColor(const Color3B& color) {
  placeholderColor_ = color;
  refreshLabel();
}

void TextBox::setMaxLength(int characters) {
  maxLength_ = characters;
  // Setting the current text again makes a lower limit cut it at once.
  setText(text_);
}

void TextBox::refreshLabel() {
  const bool empty = text_.empty();
  label_->setString(empty ? placeholder_ : text_);
  label_->setColor(empty ? placeholderColor_ : fontColor_);
}

void TextBox::notify(TextBoxEvent event) {
  if (!callback_) return;
  const std::shared_ptr<Node> keep = weak_from_this().lock();
  // The callback may replace itself through setCallback() or drop the last reference to the box,
  // so both are held until it returns.
  const Callback callback = callback_;
  callback(this, event);
}

bool TextBox::isEditing() const { return Director::shared().getFocusedTextBox() == this; }

void TextBox::openKeyboard() {
  if (isEditing()) return;
  // The other box reports Ended before this one reports Began.
  if (TextBox* other = Director::shared().getFocusedTextBox()) other->closeKeyboard();
  Director::shared().setFocusedTextBox(this);
  notify(TextBoxEvent::Began);
}

void TextBox::closeKeyboard() {
  if (!isEditing()) return;
  Director::shared().setFocusedTextBox(nullptr);
  notify(TextBoxEvent::Ended);
}

void TextBox::submitText(const std::string& text) {
  // notify() holds the box only during each call, and a handler could drop it between the events
  // below.
  const std::shared_ptr<Node> keep = weak_from_this().lock();
  setText(text);
  notify(TextBoxEvent::Changed);
  // Asked again after Changed, since the handler may have given the focus to another box, which
  // must keep it. closeKeyboard() would report Ended itself, in addition to the report below.
  if (isEditing()) Director::shared().setFocusedTextBox(nullptr);
  notify(TextBoxEvent::Ended);
  notify(TextBoxEvent::Returned);
}

bool TextBox::widgetTouchBegan(const Touch& touch) {
  return isEffectivelyVisible() && containsWorldPoint(touch.location);
}

void TextBox::widgetTouchEnded(const Touch& touch) {
  if (containsWorldPoint(touch.location)) openKeyboard();
}

void TextBox::onExit() {
  // Leaving the scene gives up the focus without reporting Ended.
  if (isEditing()) Director::shared().setFocusedTextBox(nullptr);
  Node::onExit();
}

}  // namespace eng
