#pragma once

#include <string>

// Device facts from the platform side. Results are copies; empty when no platform side
// is installed.
class InterfaceJNI {
 public:
  static std::string getOSVersion();
  static std::string getUUID();
};
