#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/stage/Script.h"

namespace eng {

class Sprite;

// What differs between stages when a script runs: how frames pass and what background means.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Runs frames for this much time (headless: virtual frames of 1/60 s at full speed).
  virtual void runFor(double seconds) = 0;
  // Runs exactly one frame.
  virtual void runFrame() = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // Moves the device clock on without frames.
  virtual void timeAway(double seconds) = 0;
};

// Executes parsed commands against the engine. Input commands go to the Director like a
// finger would: `tap` is down and up at once; `drag` moves once per frame over its time;
// `press` taps the centre of the topmost visible, enabled button whose normal picture is
// the name; `tap-picture` taps the centre of the topmost visible sprite whose picture's
// name begins with the word (a pig, whose frames change as it walks), `drag-picture` drags
// from there. Stops after `quit` or when the application ends.
class ScriptRunner {
 public:
  explicit ScriptRunner(ScriptHost& host) : host_(host) {}
  // Nothing on success; the failing line otherwise.
  std::optional<ScriptError> run(const std::vector<ScriptCommand>& commands);

 private:
  std::optional<std::string> execute(const ScriptCommand& command);
  std::optional<std::string> press(const std::string& image);
  std::optional<std::string> tapPicture(const std::string& prefix);
  std::optional<std::string> dragPicture(const ScriptCommand& command);
  std::optional<std::string> dragOnto(const ScriptCommand& command);
  std::optional<std::string> waitOver(const ScriptCommand& command);
  bool overTarget(const ScriptCommand& command);
  Sprite* topPicture(const std::string& prefix);
  std::optional<std::string> type(const std::string& text);
  void drag(const ScriptCommand& command);

  ScriptHost& host_;
  bool quit_ = false;
};

// Writes text to a file, or to standard output for "-". False when it cannot.
bool writeOutput(const std::string& file, const std::string& text);

}  // namespace eng
