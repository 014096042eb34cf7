#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

class Label;
class Sprite;

enum class ReturnKeyType { Default, Done, Send, Search, Go };
enum class TextBoxEvent { Began, Changed, Ended, Returned };

// A one-line text entry box. A tap on it opens it (it gets the keyboard: the stage's text
// input goes to it); submitting text or tapping elsewhere closes it. Shows the text, or the
// placeholder while the text is empty. Anchor (0.5, 0.5).
class TextBox : public Node {
 public:
  using Callback = std::function<void(TextBox*, TextBoxEvent)>;

  // nullptr when a background picture is named and missing; an empty name means none.
  static std::shared_ptr<TextBox> create(const Size& size, const std::string& backgroundImage);
  TextBox();
  ~TextBox() override;
  const char* kind() const override { return "textbox"; }

  // Cut to the maximum length (in code points, not bytes, never inside a joined emoji)
  // when one is set.
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceholder(const std::string& text);
  const std::string& getPlaceholder() const { return placeholder_; }
  void setFontName(const std::string& name);
  void setFontSize(float size);
  void setFontColor(const Color3B& color);
  void setPlaceholderFontColor(const Color3B& color);
  // 0 = unlimited.
  void setMaxLength(int characters);
  int getMaxLength() const { return maxLength_; }
  void setReturnType(ReturnKeyType type) { returnType_ = type; }
  ReturnKeyType getReturnType() const { return returnType_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const;
  // What the keyboard hands over when the player finishes: sets the text, then reports
  // Changed, Ended and Returned.
  void submitText(const std::string& text);

  bool wantsTouchesFirst() const override { return true; }
  bool widgetTouchBegan(const Touch& touch) override;
  void widgetTouchEnded(const Touch& touch) override;
  void onExit() override;

 private:
  void refreshLabel();
  void notify(TextBoxEvent event);

  std::shared_ptr<Sprite> background_;
  std::shared_ptr<Label> label_;
  std::string text_;
  std::string placeholder_;
  Color3B fontColor_ = colors::kBlack;
  Color3B placeholderColor_{128, 128, 128};
  int maxLength_ = 0;
  ReturnKeyType returnType_ = ReturnKeyType::Default;
  Callback callback_;
};

// Helpers on UTF-8 text, counted in code points. The prefix never splits a character
// the reader sees as one (a joined emoji): it ends before such a character instead.
size_t utf8Length(const std::string& text);
std::string utf8Prefix(const std::string& text, size_t codePoints);

}  // namespace eng
