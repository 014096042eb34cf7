/*
 * Keeps the typed text apart from the box: each edit changes text_ or composition_, and show()
 * writes both into the box, where the composition is only a preview that text_ never takes in.
 */
#include "stages/desktop/TextEntry.h"

#include "engine/ui/TextBox.h"

namespace desktop {

// Steps back over continuation bytes (10xxxxxx) to the lead byte: an "a" and a three-byte kana
// take end from 4 to 2, and one byte stays.
std::string dropLastCharacter(const std::string& utf8) {
  size_t end = utf8.size();
  while (end > 0 && (static_cast<unsigned char>(utf8[end - 1]) & 0xC0) == 0x80) --end;
  return utf8.substr(0, end > 0 ? end - 1 : 0);
}

bool TextEntry::follow(eng::TextBox* focused) {
  if (focused == box_) return false;
  box_ = focused;
  composition_.clear();
  original_ = text_ = box_ ? box_->getText() : std::string();
  return true;
}

void TextEntry::type(const std::string& utf8) {
  if (!box_) return;
  composition_.clear();
  text_ += utf8;
  const int limit = box_->getMaxLength();
  if (limit > 0) text_ = eng::utf8Prefix(text_, static_cast<size_t>(limit));
  show();
}

void TextEntry::compose(const std::string& utf8) {
  if (!box_) return;
  composition_ = utf8;
  show();
}

void TextEntry::backspace() {
  if (!box_ || !composition_.empty()) return;
  text_ = dropLastCharacter(text_);
  show();
}

void TextEntry::submit() {
  if (!box_) return;
  eng::TextBox* box = box_;
  // Cleared before the box is told, so that the entry is already inactive if the box calls back.
  box_ = nullptr;
  box->submitText(text_);
}

void TextEntry::cancel() {
  if (!box_) return;
  eng::TextBox* box = box_;
  box_ = nullptr;
  box->setText(original_);
  box->closeKeyboard();
}

void TextEntry::show() { box_->setText(text_ + composition_); }

}  // namespace desktop
