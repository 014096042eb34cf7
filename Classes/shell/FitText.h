#pragma once

#include <string>

// Texts cut to a width: a player's name in a ranking row keeps its size and ends in "…"
// where the row has no more room.
class FitText {
 public:
  // `text` in the game's font at `fontSize`, whole when it fits in `maxWidth` points,
  // else as many whole characters as fit with "…" after them.
  static std::string toWidth(const std::string& text, float fontSize, float maxWidth);
};
