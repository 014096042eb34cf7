#pragma once

#include <string>

namespace eng {
class TextBox;
}

namespace desktop {

// The keyboard of the focused text box: typed text (input-method results included) is
// collected and shown in the box as it grows, with the input method's unfinished
// composition after it; Return hands the whole text to the box, Escape restores what
// the box had before.
class TextEntry {
 public:
  // Follows the engine's focus; true when the focused box changed.
  bool follow(eng::TextBox* focused);
  bool active() const { return box_ != nullptr; }
  eng::TextBox* box() const { return box_; }

  void type(const std::string& utf8);
  void compose(const std::string& utf8);
  // Removes the last character (not byte); nothing while a composition is open.
  void backspace();
  void submit();
  void cancel();
  const std::string& text() const { return text_; }

 private:
  void show();

  eng::TextBox* box_ = nullptr;
  std::string original_;
  std::string text_;
  std::string composition_;
};

// The text without its last UTF-8 character.
std::string dropLastCharacter(const std::string& utf8);

}  // namespace desktop
