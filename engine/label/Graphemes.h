#pragma once

#include <cstddef>
#include <string>

namespace eng {

// The longest start of the UTF-8 text that holds at most `codePoints` code points and
// ends between two characters as the reader sees them (grapheme clusters), so a joined
// emoji or a letter with its accent is kept whole or dropped whole. Text that is not
// valid UTF-8 is cut at code points.
std::string wholeCharacterPrefix(const std::string& text, size_t codePoints);

}  // namespace eng
