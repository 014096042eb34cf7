#pragma once

#include <optional>
#include <string>

namespace platform {

// The device identifier: a random UUID made once and kept in the writable directory.
class DeviceId {
 public:
  static constexpr const char* kFileName = "device_id";

  // The stored identifier, or a new one written to the directory when there is none (a
  // damaged file is kept aside as "device_id.broken"). Nothing when no random source or
  // no write worked; the reason is logged.
  static std::optional<std::string> loadOrCreate(const std::string& directory);

  // A version 4 UUID from the system's cryptographic source; nothing if it cannot be read.
  static std::optional<std::string> makeRandom();
  static bool isWellFormed(const std::string& text);
};

}  // namespace platform
