#pragma once

#include <filesystem>
#include <string>

#include "TempDir.h"

// A fresh directory for one test with the game's log written into it, so the test can
// read what was logged; the log is closed and the directory removed afterwards.
class LogFolder {
 public:
  LogFolder();
  ~LogFolder();
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }
  std::string str() const { return dir_.str(); }

  // Everything logged since the folder was made (or the last clearLog).
  std::string logText() const;
  void clearLog();

 private:
  std::string logPath() const;

  TempDir dir_;
};
