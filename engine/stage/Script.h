#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// One command of a stage script, checked when the script is read.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Press,
    TapPicture,
    DragPicture,
    DragOnto,
    WaitOver,
    Type,
    Tilt,
    Back,
    Background,
    Away,
    Foreground,
    PurchaseSuccess,
    PurchaseCancel,
    Dump,
    Settings,
    Quit
  };
  Kind kind;
  int line = 0;
  std::vector<double> numbers;  // coordinates, seconds, tilt
  std::string text;             // IMAGE, TEXT, ID or FILE
  std::string target{};         // the picture a drag ends on
  std::string transaction{};    // a purchase's TRANSACTION, when named
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string describe() const;  // "line 3: unknown command 'jump'"
};

// Reads a script: one command a line, '#' starts a comment, blank lines are skipped.
// The first bad line gives an error and no commands.
std::vector<ScriptCommand> parseScript(const std::string& text, std::optional<ScriptError>& error);

}  // namespace eng
