#pragma once

#include <optional>
#include <string>

class DbConnection;

// A keyed seal over the points balance and the pig records, kept in the settings
// keys "tamper_seal" and "tamper_pending" (SettingsKeys).
//
// The seal is HMAC-SHA-256 keyed with the build's tamper key and the device
// identifier, over the points and, for every pig row, its number, breed, look,
// weight, food history, alive flag and price. Its text is
// "v1:<key id>:<points>:<mac>"; the key id tells a seal made by another build or
// device apart, and the points are kept so a mismatch can be repaired gently.
//
// An honest player is never punished:
// - points change only through storePoints, which writes the balance and its seal
//   in one flush of the store (old or new on disk, never half);
// - a pig write (done by Util) first stores the seal of the state after the write
//   as "tamper_pending", then commits the database, then promotes the pending seal;
//   a state matching either seal is accepted;
// - no seal at all, or one from another build or device, is initialised, not a
//   mismatch.
// On a real mismatch the game logs "tamper check mismatch", takes back an unsealed
// rise of the points (the balance falls to the sealed one; a lower balance is
// kept) and seals the state as it now is. Pigs are never touched.
class TamperCheck {
 public:
  enum class Result { Intact, Initialised, Repaired };

  // The key is the build's tamper key followed by the device identifier.
  explicit TamperCheck(const std::string& deviceId);
  // The check of this device, keyed with the identifier the device bridge keeps.
  static TamperCheck forThisDevice();
  // The device identifier the bridge stores in the writable directory
  // ("device_id"); empty until one exists.
  static std::string deviceIdentifier();

  // Compares the stored seal with the stored points and pigs; see above.
  Result verify() const;
  // Writes "point_key" and its seal and flushes; false if the flush failed.
  bool storePoints(int points) const;
  // Seals the current points and pigs, for a change made outside the store.
  bool reseal() const;

  // Used by Util inside a pig write's open transaction: seals the state that the
  // connection now sees and stores it as pending.
  bool stagePending(DbConnection& db) const;
  // After the commit: the pending seal becomes the seal.
  void promotePending() const;

  // The seal text for a points balance and the pig records' canonical text.
  std::string sealFor(int points, const std::string& pigRecords) const;
  // The canonical text of every pig row as the connection sees it; nothing when
  // the table cannot be read (then the check is skipped rather than failed).
  static std::optional<std::string> pigRecords(DbConnection& db);

 private:
  std::string keyId() const;
  std::optional<std::string> currentSeal(int points) const;

  std::string key_;
};
