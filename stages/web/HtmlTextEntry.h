#pragma once

#include <string>

#include "stages/desktop/Viewport.h"

namespace eng {
class TextBox;
}

namespace web {

// The focused text box as a real HTML input over the canvas, so a phone's keyboard and
// Japanese input work: what is typed shows in the box as it grows, Return (the keyboard's
// done) hands it to the box, Escape or leaving the input restores what the box had.
class HtmlTextEntry {
 public:
  // Follows the engine's focus each frame; cssScale is canvas pixels per CSS pixel.
  void follow(eng::TextBox* focused, const desktop::Viewport& viewport, float cssScale);
  bool active() const { return box_ != nullptr; }
  // From the page's input.
  void typed(const std::string& text);
  void submit();
  void cancel();

 private:
  eng::TextBox* box_ = nullptr;
  std::string original_;
};

}  // namespace web
