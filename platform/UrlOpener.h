#pragma once

#include <memory>
#include <string>

namespace platform {

// Hands a checked web address to the desktop's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the browser could not be started.
  virtual bool open(const std::string& url) = 0;
};

// The device's opener for a player's stage: the desktop's browser, or on the web stage a
// new tab (each stage's build links one).
std::unique_ptr<UrlOpener> makeDeviceUrlOpener();

}  // namespace platform
