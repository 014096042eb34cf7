/*
 * Turns a script text into a list of commands, one per line, without running them. parseScript()
 * cuts the text into lines and skips blanks and comments; parseLine() looks up the first word in
 * the syntax table, which says what arguments must follow, and fills in the command. The first bad
 * line ends the parse with its number and a message.
 */
#include "engine/stage/Script.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace eng {
namespace {

using Kind = ScriptCommand::Kind;

// The shape of a command's arguments; parseLine() has one branch for each, so a new shape needs a
// branch there too.
enum class Args { None, Numbers, Word, WordAndOptionalWord, WordAndNumbers, TwoWordsAndNumbers, RestOfLine };

struct Syntax {
  Kind kind;
  Args args;
  // How many numbers must follow, not counting the words before them; it is read only for shapes
  // that take numbers.
  size_t numbers = 0;
  const char* usage;
};

// Built on the first call and then reused. A new command with an existing argument shape needs
// only its Kind and a row here; one that ends in a time must also join the timed list in
// parseLine().
const std::map<std::string, Syntax>& syntaxTable() {
  static const std::map<std::string, Syntax> table = {
      {"wait", {Kind::Wait, Args::Numbers, 1, "wait SECONDS"}},
      {"tap", {Kind::Tap, Args::Numbers, 2, "tap X Y"}},
      {"down", {Kind::Down, Args::Numbers, 2, "down X Y"}},
      {"move", {Kind::Move, Args::Numbers, 2, "move X Y"}},
      {"up", {Kind::Up, Args::Numbers, 2, "up X Y"}},
      {"drag", {Kind::Drag, Args::Numbers, 5, "drag X1 Y1 X2 Y2 SECONDS"}},
      {"press", {Kind::Press, Args::Word, 0, "press IMAGE"}},
      {"tap-picture", {Kind::TapPicture, Args::Word, 0, "tap-picture PREFIX"}},
      {"drag-picture", {Kind::DragPicture, Args::WordAndNumbers, 3, "drag-picture PREFIX X Y SECONDS"}},
      {"drag-onto", {Kind::DragOnto, Args::TwoWordsAndNumbers, 1, "drag-onto PREFIX TARGET SECONDS"}},
      {"wait-over", {Kind::WaitOver, Args::TwoWordsAndNumbers, 1, "wait-over PREFIX TARGET SECONDS"}},
      {"type", {Kind::Type, Args::RestOfLine, 0, "type TEXT"}},
      {"tilt", {Kind::Tilt, Args::Numbers, 3, "tilt X Y Z"}},
      {"back", {Kind::Back, Args::None, 0, "back"}},
      {"background", {Kind::Background, Args::None, 0, "background"}},
      {"away", {Kind::Away, Args::Numbers, 1, "away SECONDS"}},
      {"foreground", {Kind::Foreground, Args::None, 0, "foreground"}},
      {"purchase-success", {Kind::PurchaseSuccess, Args::WordAndOptionalWord, 0, "purchase-success ID [TRANSACTION]"}},
      {"purchase-cancel", {Kind::PurchaseCancel, Args::None, 0, "purchase-cancel"}},
      {"dump", {Kind::Dump, Args::Word, 0, "dump FILE"}},
      {"settings", {Kind::Settings, Args::Word, 0, "settings FILE"}},
      {"quit", {Kind::Quit, Args::None, 0, "quit"}},
  };
  return table;
}

// Also strips a carriage return, so scripts with Windows line ends parse the same.
std::string trim(const std::string& s) {
  const size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

std::optional<double> toNumber(const std::string& word) {
  char* end = nullptr;
  const double value = std::strtod(word.c_str(), &end);
  // The whole word must be a finite number: "1.5s" and "inf" both fail. The empty word needs its
  // own test because strtod() would stop right at its terminator, as after a good number.
  if (word.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Empty on success, else what is wrong with the line.
std::string parseLine(const std::string& line, ScriptCommand& out) {
  std::istringstream in(line);
  std::string name;
  in >> name;
  const auto found = syntaxTable().find(name);
  if (found == syntaxTable().end()) return "unknown command '" + name + "'";
  const Syntax& syntax = found->second;
  out.kind = syntax.kind;
  // Cut from the line itself and not joined from words, so spaces inside a typed text survive:
  // "type a  b" keeps both spaces.
  const std::string rest = trim(line.substr(line.find(name) + name.size()));
  const std::string usage = std::string("usage: ") + syntax.usage;
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  switch (syntax.args) {
    case Args::None:
      if (!words.empty()) return usage;
      break;
    case Args::Word:
      if (words.size() != 1) return usage;
      out.text = words[0];
      break;
    case Args::WordAndOptionalWord:
      if (words.empty() || words.size() > 2) return usage;
      out.text = words[0];
      if (words.size() == 2) out.transaction = words[1];
      break;
    // The text may be empty: "type" alone is accepted.
    case Args::RestOfLine: out.text = rest; break;
    case Args::WordAndNumbers:
    case Args::TwoWordsAndNumbers: {
      // The words come first and the numbers after them. For "drag-onto" that is 1 number + 2
      // words = 3 in all, with numbers read from index 2.
      const size_t named = syntax.args == Args::WordAndNumbers ? 1 : 2;
      if (words.size() != syntax.numbers + named) return usage;
      out.text = words[0];
      if (named == 2) out.target = words[1];
      for (size_t i = named; i < words.size(); ++i) {
        const auto n = toNumber(words[i]);
        if (!n) return "'" + words[i] + "' is not a number; " + usage;
        out.numbers.push_back(*n);
      }
      break;
    }
    case Args::Numbers:
      if (words.size() != syntax.numbers) return usage;
      for (const auto& w : words) {
        const auto n = toNumber(w);
        if (!n) return "'" + w + "' is not a number; " + usage;
        out.numbers.push_back(*n);
      }
      break;
  }
  // These commands have their time as the last number, and each takes at least one, so back() is
  // valid. Other commands may have negative numbers, such as the axes of "tilt".
  const bool timed = out.kind == Kind::Wait || out.kind == Kind::Away || out.kind == Kind::Drag ||
                     out.kind == Kind::DragPicture || out.kind == Kind::DragOnto || out.kind == Kind::WaitOver;
  if (timed && out.numbers.back() < 0) return "a time cannot be negative";
  return "";
}

}  // namespace

std::string ScriptError::describe() const { return "line " + std::to_string(line) + ": " + message; }

// Gives all commands or, when the error is set, an empty list. An empty list without an error
// means the text had nothing but blank lines and comments.
std::vector<ScriptCommand> parseScript(const std::string& text, std::optional<ScriptError>& error) {
  std::vector<ScriptCommand> commands;
  error.reset();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so the number in an error matches the
    // line in the script.
    ++number;
    const std::string line = trim(raw);
    // A # starts a comment only at the beginning of a line; after a command it counts as an
    // argument, so "tap 1 2 #" fails with the usage text.
    if (line.empty() || line.front() == '#') continue;
    // A fresh command for each line, since parseLine() appends to its numbers. Quit is only a
    // starting value, overwritten once the name is found.
    ScriptCommand command{ScriptCommand::Kind::Quit, number, {}, ""};
    const std::string problem = parseLine(line, command);
    if (!problem.empty()) {
      error = ScriptError{number, problem};
      return {};
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace eng
