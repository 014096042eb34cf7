#pragma once

#include <optional>
#include <string>

#include "store/OwnerKey.h"

// The game's second copy of the owner's key, in the game database (table
// "owner_copy", one row), from which a lost or damaged "owner_token" file is restored.
// It is written right after the file, and a start that finds the file whole but the
// copy missing or different writes it again, so the two agree after any kill.
//
// The token is not kept in the clear here: the database is a file that gets copied
// (a damaged one is set aside, tools and tests read it). The row holds it sealed with
// a key made of the build's seal key and the device identifier: deterministic
// authenticated encryption (the synthetic IV is an HMAC-SHA-256 of the owner and the
// token; the token is XORed with an HMAC-SHA-256 stream under it). A copy that does
// not open under this device's key, was edited, or names another owner reads as
// absent, never as a key.
class OwnerCopy {
 public:
  explicit OwnerCopy(const std::string& deviceId);
  static OwnerCopy forThisDevice();

  // The stored key; nothing when there is no copy or it does not open.
  std::optional<OwnerKey> read() const;
  // Replaces the copy in one commit; false when the database refused it.
  bool store(const OwnerKey& key) const;

  // The sealed text of a key, and the key a sealed text holds for an owner.
  std::string seal(const OwnerKey& key) const;
  std::optional<OwnerKey> open(int ownerNo, const std::string& sealed) const;

 private:
  std::string keyFor(const char* purpose) const;

  std::string key_;
};
