/*
 * Protects the points balance and the pig records with an HMAC keyed by the build key and the
 * device identifier. The seal lives in the settings store, while the database separately remembers
 * the last sealed balance. Verification recomputes the seal from the current data and then
 * accepts, initialises or repairs. Storing points and resealing replace the seal at once; staging
 * and promoting do it in two steps, with the old and the new seal both on record in between.
 */
#include "store/TamperCheck.h"

#include <algorithm>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "store/DbConnection.h"
#include "store/DbStatement.h"
#include "store/GameDb.h"
#include "store/SettingsKeys.h"
#include "store/Sha256.h"
#include "store/Util.h"

#ifndef HOG_TAMPER_KEY
#error "HOG_TAMPER_KEY must be set by the build (CMake cache variable HOG_TAMPER_KEY)"
#endif

namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr const char* kSealVersion = "v1";

// What verify needs from a seal that did not match. The MAC is left out because the whole text has
// been compared by then.
struct StoredSeal {
  std::string keyId;
  int points = 0;
};

// "v1:<key id>:<points>:<mac>", or nothing for any other text.
std::optional<StoredSeal> parseSeal(const std::string& text) {
  const std::vector<std::string> parts = Util::split(text, ':');
  if (parts.size() != 4 || parts[0] != kSealVersion || parts[3].size() != 64) return std::nullopt;
  return StoredSeal{parts[1], Util::leadingInt(parts[2])};
}

// Sets both texts without flushing, so the caller's single flush carries them together with any
// new balance.
void writeSeals(const std::string& seal, const std::string& pending) {
  Settings::set(SettingsKeys::tamper_seal, seal);
  Settings::set(SettingsKeys::tamper_pending, pending);
}

// The database remembers that a seal exists and the balance it sealed last (as the
// file's user version, balance + 1; 0 before the first seal), so deleting the seal
// from the settings file is noticed.
int sealedBalanceMark() { return GameDb::readInt("PRAGMA user_version", GameDb::noValues); }

void markSealedBalance(int points) {
  if (sealedBalanceMark() == points + 1) return;
  const std::string sql = "PRAGMA user_version = " + std::to_string(points + 1);
  GameDb::write(sql.c_str(), GameDb::noValues);
}

}  // namespace

TamperCheck::TamperCheck(const std::string& deviceId) : key_(std::string(HOG_TAMPER_KEY) + "\n" + deviceId) {}

TamperCheck TamperCheck::forThisDevice() { return TamperCheck(deviceIdentifier()); }

// The first line of the device file, with carriage returns removed; OwnerCopy builds its key from
// the same text. A missing file gives an empty identifier.
std::string TamperCheck::deviceIdentifier() {
  const std::optional<std::string> text =
      eng::FileUtils::readWholeFile(eng::FileUtils::shared().getWritablePath() + kDeviceIdFile);
  if (!text) return {};
  const std::vector<std::string> lines = Util::split(Util::removeCR(*text), '\n');
  return lines.empty() ? std::string() : lines.front();
}

// Eight hex digits that name the key without revealing it, letting verify tell a seal from another
// device from a changed balance.
std::string TamperCheck::keyId() const { return Sha256::toHex(Sha256::hmac(key_, "key id")).substr(0, 8); }

// The points stand in the seal twice: readable, so verify can fall back to them, and under the MAC
// together with the records.
std::string TamperCheck::sealFor(int points, const std::string& pigRecords) const {
  const std::string pointsText = std::to_string(points);
  const std::string mac = Sha256::toHex(Sha256::hmac(key_, "points=" + pointsText + "\n" + pigRecords));
  return std::string(kSealVersion) + ":" + keyId() + ":" + pointsText + ":" + mac;
}

// Turns the pig table into one text for the MAC. The fixed row order keeps it repeatable; changing
// the columns, separators or order would make existing seals stop matching.
std::optional<std::string> TamperCheck::pigRecords(DbConnection& db) {
  DbStatement statement(db,
                        "SELECT no, IFNULL(bType, 0), IFNULL(nType, 0), IFNULL(weight, 0), IFNULL(food, ''), "
                        "IFNULL(isAlive, 0), IFNULL(price, 0) FROM pig_data ORDER BY no");
  if (!statement.ok()) return std::nullopt;
  std::string records;
  while (statement.nextRow()) {
    // Pig 4 with breed 2, picture 5, weight 30, food "1 3", alive and price 0 becomes "4|2|5|30|1
    // 3|1|0".
    records += std::to_string(statement.intAt(0));
    for (const int column : {1, 2, 3}) records += "|" + std::to_string(statement.intAt(column));
    records += "|" + statement.textAt(4);
    for (const int column : {5, 6}) records += "|" + std::to_string(statement.intAt(column));
    records += "\n";
  }
  return records;
}

std::optional<std::string> TamperCheck::currentSeal(int points) const {
  const std::optional<std::string> records = pigRecords(GameDb::connection());
  if (!records) return std::nullopt;
  return sealFor(points, *records);
}

TamperCheck::Result TamperCheck::verify() const {
  const int points = Settings::get(SettingsKeys::point_key);
  const std::optional<std::string> current = currentSeal(points);
  if (!current) {
    eng::log("tamper check skipped: pig records unreadable");
    return Result::Intact;
  }
  const std::string seal = Settings::get(SettingsKeys::tamper_seal);
  const std::string pending = Settings::get(SettingsKeys::tamper_pending);
  // The pending seal matches when the pig records changed as staged but the seal was not promoted
  // afterwards.
  if (*current == seal || *current == pending) {
    // A write that was cut off after its pending seal is simply finished here.
    if (!pending.empty()) {
      writeSeals(*current, "");
      eng::SettingsStore::shared().flush();
    }
    return Result::Intact;
  }
  std::optional<StoredSeal> stored = parseSeal(seal);
  // Using this device's own key id makes the rebuilt seal skip the initialise branch below and
  // reach the repair.
  if (seal.empty() && sealedBalanceMark() > 0) {
    // A seal existed and is gone: the balance it sealed last is what counts.
    stored = StoredSeal{keyId(), sealedBalanceMark() - 1};
  }
  if (!stored || stored->keyId != keyId()) {
    // First start, an upgrade or a restored backup from another device.
    eng::log("tamper check initialised");
    writeSeals(*current, "");
    // The mark follows only a successful flush, so the database does not remember a seal that
    // never reached the disk.
    if (eng::SettingsStore::shared().flush()) markSealedBalance(points);
    return Result::Initialised;
  }
  // Only an unsealed rise is taken back; a lower balance is kept as it is.
  const int repaired = std::min(points, stored->points);
  // With 3000 sealed, 9000 points go back to 3000 and 2500 stay 2500. If only pig records differ,
  // the balance is unchanged and just the seal is renewed.
  eng::log("tamper check mismatch: points %d -> %d", points, repaired);
  storePoints(repaired);
  return Result::Repaired;
}

bool TamperCheck::storePoints(int points) const {
  const std::optional<std::string> seal = currentSeal(points);
  eng::SettingsStore::shared().setInteger(SettingsKeys::point_key.name, points);
  // Without readable pig records no seal can be made; the next check starts afresh.
  writeSeals(seal.value_or(""), "");
  if (!eng::SettingsStore::shared().flush()) return false;
  if (seal) markSealedBalance(points);
  return true;
}

// Seals the present balance and pig records again without changing the points.
bool TamperCheck::reseal() const {
  const int points = Settings::get(SettingsKeys::point_key);
  const std::optional<std::string> seal = currentSeal(points);
  writeSeals(seal.value_or(""), "");
  if (!eng::SettingsStore::shared().flush()) return false;
  if (seal) markSealedBalance(points);
  return true;
}

// Reads through the given connection, which sees its own uncommitted changes, and flushes the new
// seal beside the old one. False means the records were unreadable or the flush failed.
bool TamperCheck::stagePending(DbConnection& db) const {
  const std::optional<std::string> records = pigRecords(db);
  if (!records) return false;
  Settings::set(SettingsKeys::tamper_pending, sealFor(Settings::get(SettingsKeys::point_key), *records));
  return eng::SettingsStore::shared().flush();
}

void TamperCheck::promotePending() const {
  const std::string pending = Settings::get(SettingsKeys::tamper_pending);
  // Without this return, an empty pending text would overwrite the valid seal.
  if (pending.empty()) return;
  writeSeals(pending, "");
  eng::SettingsStore::shared().flush();
}
