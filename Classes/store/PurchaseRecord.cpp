/*
 * Carries a purchase across the settings store and the database, which cannot commit together.
 * Making a purchase records it in the settings, commits goods and marker row in the database, then
 * charges the points. Recovery compares the recorded entry with the marker row and either charges
 * or drops it, the serial number linking the two.
 */
#include "store/PurchaseRecord.h"

#include <string>

#include "engine/base/Log.h"
#include "store/GameDb.h"
#include "store/TamperCheck.h"

namespace {

eng::SettingsStore& settings() { return eng::SettingsStore::shared(); }

constexpr const char* kCreateDone =
    "CREATE TABLE IF NOT EXISTS purchase_done (serial INTEGER PRIMARY KEY, price INTEGER)";

// Serial 5 at price 300 becomes "5,300", the form that pending() splits again.
std::string encode(const PurchaseRecord::Entry& entry) {
  return std::to_string(entry.serial) + "," + std::to_string(entry.price);
}

// The row that marks the purchase's goods as delivered, written with them.
bool markDelivered(const PurchaseRecord::Entry& entry) {
  if (!GameDb::write(kCreateDone, GameDb::noValues)) return false;
  GameDb::write("DELETE FROM purchase_done", GameDb::noValues);  // finished purchases
  return GameDb::write("INSERT INTO purchase_done (serial, price) VALUES (?, ?)",
                       [&](DbStatement& s) { s.bind(1, entry.serial).bind(2, entry.price); });
}

}  // namespace

bool PurchaseRecord::make(int price, const std::function<bool()>& deliver) {
  // A fresh serial for each attempt keeps an older marker row with the same price from passing as
  // this purchase's delivery.
  const Entry entry{Settings::get(buy_serial) + 1, price};
  Settings::set(buy_serial, entry.serial);
  Settings::set(buy_pending, encode(entry));
  // The entry has to be on disk before the database commits; otherwise a kill after the commit
  // would leave goods with no trace of what they cost.
  if (!settings().flush()) {
    eng::log("purchase could not be recorded; nothing bought");
    forget();
    return false;
  }
  // The marker is written only after deliver succeeds, inside the same transaction.
  if (!GameDb::transaction([&](DbConnection&) { return deliver() && markDelivered(entry); })) {
    eng::log("purchase was not stored; nothing charged");
    forget();
    return false;
  }
  // The goods are committed by now, so a failed charge does not turn the result into false.
  if (!charge(entry)) eng::log("points could not be stored; charged at the next start");
  return true;
}

// A price of 300 takes 3000 points to 2700; a price of -50 takes them to 3050.
bool PurchaseRecord::charge(const Entry& entry) {
  settings().remove(buy_pending.name);
  // storePoints flushes the whole store: the points and the end of the pending entry
  // reach the disk together.
  return TamperCheck::forThisDevice().storePoints(Settings::get(SettingsKeys::point_key) - entry.price);
}

void PurchaseRecord::forget() {
  settings().remove(buy_pending.name);
  settings().flush();
}

std::optional<PurchaseRecord::Entry> PurchaseRecord::pending() {
  const std::string text = Settings::get(buy_pending);
  if (text.empty()) return std::nullopt;
  const std::vector<std::string> fields = Util::split(text, ',');
  // Serials start at 1, since make adds 1 to a default of 0, so zero or less cannot be a real
  // entry.
  if (fields.size() != 2 || Util::leadingInt(fields[0]) <= 0) {
    eng::log("unreadable pending purchase: %s", text.c_str());
    return std::nullopt;
  }
  return Entry{Util::leadingInt(fields[0]), Util::leadingInt(fields[1])};
}

bool PurchaseRecord::delivered(const Entry& entry) {
  // Before the first purchase the table does not exist, and querying it directly would fail.
  if (GameDb::readInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'purchase_done'",
                      GameDb::noValues) == 0)
    return false;
  return GameDb::readInt("SELECT COUNT(*) FROM purchase_done WHERE serial = ? AND price = ?",
                         [&](DbStatement& s) { s.bind(1, entry.serial).bind(2, entry.price); }) > 0;
}

std::optional<PurchaseRecord::Entry> PurchaseRecord::recover() {
  // Tests the raw text rather than pending(), so that an unreadable entry still reaches forget()
  // below and is cleared.
  if (Settings::get(buy_pending).empty()) return std::nullopt;
  const std::optional<Entry> entry = pending();
  if (!entry || !delivered(*entry)) {
    if (entry) eng::log("purchase %d was never delivered; nothing charged", entry->serial);
    forget();
    return std::nullopt;
  }
  eng::log("finishing purchase %d", entry->serial);
  charge(*entry);
  return entry;
}
