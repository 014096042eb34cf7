#pragma once

#include <string>

// A breed's arrival comment as the status popup sets it: sentences end up on
// lines of their own, and long English texts get a wider box and a smaller font.
class ArrivalComment {
 public:
  static constexpr size_t kLongBytes = 40;

  // "。" counts as a line break like "/"; one or two parts are set on lines,
  // any other count shows the text with its "/" left in. The data's "_" shows as ",".
  static std::string lines(const std::string& comment);

  struct EnglishBox {
    float widthShare;  // of the popup's width
    float fontSize;
  };
  static EnglishBox englishBox(const std::string& text);
};
