#pragma once

#include <optional>
#include <string>

// The owner's secret from the registration answer. The server knows an owner only
// by number, so this token is what proves a request comes from that owner.
//
// It is kept in its own file "owner_token" in the writable directory, readable by
// this user only (0600), and never goes into the settings store: the settings are
// shared with the platform side and printed whole by the stages' dumps. The file is
// replaced atomically (temporary file, sync, rename), so a killed process leaves the
// old token or the new one. Nothing here logs the token.
//
// The file is "<token>\n<owner number>\n": written first after a registration answer,
// it is the moment the device has its owner, and a start that finds a number here but
// none in the settings finishes that registration instead of registering again.
class OwnerToken {
 public:
  static constexpr const char* kFileName = "owner_token";

  // The stored token; empty when none was ever stored or the file cannot be read.
  static std::string load();
  // Stores the token and its owner's number; false (and a log line) when it could not
  // be written.
  static bool store(const std::string& token, int ownerNo = 0);
  // The owner number stored with the token; 0 when none.
  static int ownerNo();
  static std::string path();

  // Same as above, in a given directory (tests).
  static std::string loadFrom(const std::string& directory);
  static bool storeIn(const std::string& directory, const std::string& token, int ownerNo = 0);
};
