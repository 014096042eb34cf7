#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the stage launched the engine with; the game binary reads them from its command
// line (stages/CommandLine), the tests set them directly.
struct LaunchOptions {
  bool headless = false;
  std::string dataDir;             // --data: the writable directory
  std::string assetsDir;           // --assets
  std::string serverUrl;           // --server: game server base URL, ends with "/"
  std::string language;            // --lang: "ja" or "en"; from LANG when absent
  std::string osVersion;           // --os-version: what the device reports
  std::string clock;               // --clock "YYYY-MM-DD HH:MM:SS" local time; "" = real time
  std::string scriptFile;          // --script
  std::string eventsFile;          // --events
  std::string answersFile;         // --answers: scripted server answers (headless; see AnswerTable)
  std::string screenshotFile;      // --screenshot (desktop)
  std::string crashAfterWrite;     // --crash-after-write N (headless): killed right after the Nth durable write
  std::vector<std::string> extra;  // command-line options left to the stage that runs

  // The options the running process was started with.
  static const LaunchOptions& current();
  static void setCurrent(const LaunchOptions& options);
};

// "YYYY-MM-DD HH:MM:SS" in the process's time zone to epoch seconds; nothing if malformed.
std::optional<double> parseLocalDateTime(const std::string& text);

}  // namespace eng
