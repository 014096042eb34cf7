#pragma once

#include <string>

namespace platform {

// Hands a checked web address to the desktop's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the browser could not be started.
  virtual bool open(const std::string& url) = 0;
};

}  // namespace platform
