#pragma once

#include <string_view>

// What an owner name may hold, for the game's dialogs and the server alike. Length and
// emptiness are each side's own business (the game's limit depends on the language).
class NameRule {
 public:
  // The first-start dialog lets the yen sign through; the name change refuses it too,
  // since the server's name pages cannot show it.
  enum class Form { Registration, NameChange };

  static constexpr std::string_view kMarks = "%;:'\"?&!,";
  static constexpr std::string_view kYen = "\u00a5";

  // True when the name holds anything refused: one of kMarks, a control character
  // (C0, DEL, C1), bytes that are not valid UTF-8, a bidirectional embedding, override
  // or isolate, a line or paragraph separator, or (name change) the yen sign.
  static bool refuses(std::string_view name, Form form);

 private:
  static bool refusedCodePoint(int codePoint);
};
