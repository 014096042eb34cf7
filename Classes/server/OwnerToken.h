#pragma once

#include <string>

#include "store/OwnerKey.h"

// The owner's secret from the registration answer. The server knows an owner only
// by number, so this token is what proves a request comes from that owner.
//
// It is kept in its own file "owner_token" in the writable directory, readable by
// this user only (0600), and never goes into the settings store: the settings are
// shared with the platform side and printed whole by the stages' dumps. The file is
// replaced atomically (temporary file, sync, rename), so a killed process leaves the
// old token or the new one. Nothing here logs the token.
//
// The file is "<token>\n<owner number>\n<check>\n". The check (the start of a SHA-256
// of the two lines) tells a whole file from one cut short, emptied or overwritten; the
// token line is empty when the server gave no token. Files of earlier builds have no
// check line ("<token>\n<owner number>\n"): they are read as Unchecked, to be trusted
// only when nothing better is at hand.
//
// Written first after a registration answer, the file is the moment the device has
// its owner: a start that finds an owner here but another (or none) in the settings
// finishes that registration instead of registering again (OwnerRecovery).
class OwnerToken {
 public:
  static constexpr const char* kFileName = "owner_token";

  enum class State { Sound, Unchecked, Missing, Damaged };
  struct Found {
    State state = State::Missing;
    OwnerKey key;  // set for Sound and Unchecked
  };

  static Found read();
  static Found readFrom(const std::string& directory);
  // The token of a Sound or Unchecked file; empty otherwise.
  static std::string load();
  static std::string loadFrom(const std::string& directory);

  // Stores the owner's key; false (and a log line) when it could not be written.
  static bool store(const OwnerKey& key);
  static bool storeIn(const std::string& directory, const OwnerKey& key);
  // The token alone, for an owner whose number is not known here (tests, tools).
  static bool store(const std::string& token) { return store(OwnerKey{0, token}); }
  static bool storeIn(const std::string& directory, const std::string& token) {
    return storeIn(directory, OwnerKey{0, token});
  }
  static std::string path();

  // A token as the server hands them out: printable ASCII without blanks (or none).
  static bool isUsableToken(const std::string& token);

  // The file's text for a key, and what a text holds.
  static std::string encode(const OwnerKey& key);
  static Found decode(const std::string& text);
};
