/*
 * Formats a message into one line, then writes it under a mutex to standard error and to the
 * optional log file, so lines from different threads don't mix.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {
namespace {

struct LogSink {
  std::mutex mutex;
  std::FILE* file = nullptr;
};

LogSink& sink() {
  static LogSink instance;
  return instance;
}

}  // namespace

void log(const char* format, ...) {
  char stackBuffer[1024];
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf uses up args, so a second pass for a long message needs its own copy.
  va_copy(copy, args);
  const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
  va_end(args);
  std::string line;
  // The count leaves out the terminating zero: 1023 characters fit the buffer, 1024 don't.
  if (needed >= static_cast<int>(sizeof stackBuffer)) {
    line.resize(static_cast<size_t>(needed) + 1);
    std::vsnprintf(line.data(), line.size(), format, copy);
    line.resize(static_cast<size_t>(needed));
  } else if (needed > 0) {
    line.assign(stackBuffer, static_cast<size_t>(needed));
  }
  va_end(copy);
  line.push_back('\n');

  LogSink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);  // the HTTP worker logs too
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fflush(s.file);
  }
}

void setLogFile(const std::string& path) {
  LogSink& s = sink();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  // If the file can't be opened the pointer is null, and logging goes on to standard error alone.
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

}  // namespace eng
