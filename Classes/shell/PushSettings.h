#pragma once

#include <string>

// What the push kit is started with; build settings supplied by the push service.
struct PushSettings {
  int applicationId = 0;   // four digits
  std::string credential;  // 32 characters; never logged
  std::string senderId;    // 12 digits
};
