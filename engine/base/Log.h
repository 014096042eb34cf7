#pragma once

#include <string>

namespace eng {

// printf-style log line to standard error and, when one is open, to the log file.
// A newline is added; callers pass the game's own formats ("insert new pig => %d").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Also copy every log line to this file (appended). An empty path stops copying.
void setLogFile(const std::string& path);

}  // namespace eng
