#include "shipment/ShipmentRecord.h"

#include "engine/base/Log.h"
#include "shipment/WholeNumber.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {
eng::SettingsStore& settings() { return eng::SettingsStore::shared(); }
}  // namespace

std::string ShipmentRecord::encode(const Entry& entry) {
  std::string text =
      std::to_string(entry.pigNo) + "," + std::to_string(entry.bType) + "," + std::to_string(entry.price);
  if (entry.weight) text += "," + std::to_string(*entry.weight);
  return text;
}

std::optional<ShipmentRecord::Entry> ShipmentRecord::decode(const std::string& text) {
  const std::vector<std::string> fields = Util::split(text, ',');
  if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
  const auto no = wholeNumber(fields[0]);
  const auto type = wholeNumber(fields[1]);
  const auto price = wholeNumber(fields[2]);
  if (!no || !type || !price || *no <= 0) return std::nullopt;
  Entry entry{*no, *type, *price, std::nullopt};
  if (fields.size() == 4) {
    entry.weight = wholeNumber(fields[3]);
    if (!entry.weight || *entry.weight < 0) return std::nullopt;
  }
  return entry;
}

bool ShipmentRecord::remember(const Entry& entry) {
  Settings::set(bye_pending, encode(entry));
  return settings().flush();
}

bool ShipmentRecord::shipped(const Entry& entry) {
  const std::optional<PigRow> pig = Util::getPigData(entry.pigNo);
  // A row that is gone cannot be shipped again; the points are still owed.
  return !pig || (pig->isAlive == 0 && !pig->shipment.empty());
}

bool ShipmentRecord::ship(const Entry& entry) {
  if (shipped(entry)) return true;  // done before a crash
  Util::shipmentPig(entry.pigNo, entry.price, entry.weight);
  if (shipped(entry)) return true;
  eng::log("pig %d could not be marked shipped", entry.pigNo);
  return false;
}

bool ShipmentRecord::handBack() {
  Settings::set(TextKey{SettingsKeys::pigNo_key.name, ""}, "");
  Settings::set(TextKey{SettingsKeys::pigType_key.name, ""}, "");
  return settings().flush();
}

bool ShipmentRecord::store(const Entry& entry) {
  if (!remember(entry)) {
    eng::log("shipment could not be recorded");
    return false;
  }
  ship(entry);
  handBack();
  return true;
}

bool ShipmentRecord::credit(const Entry& entry) {
  if (pending() != entry) return true;  // credited already
  // Points only for a pig the database holds as shipped; otherwise the entry stays
  // pending and the next recover() tries both again.
  if (!ship(entry)) return false;
  if (Util::getPigShipmentSum(entry.bType) == 1) Settings::set(SettingsKeys::virgin, entry.bType, true);
  settings().remove(bye_pending.name);
  // storePoints flushes the whole store: the points, the flag and the end of the
  // pending entry reach the disk together.
  const int points = Settings::get(SettingsKeys::point_key) + entry.price;
  return TamperCheck::forThisDevice().storePoints(points);
}

std::optional<ShipmentRecord::Entry> ShipmentRecord::pending() {
  const std::string text = Settings::get(bye_pending);
  if (text.empty()) return std::nullopt;
  const auto entry = decode(text);
  if (!entry) eng::log("unreadable pending shipment: %s", text.c_str());
  return entry;
}

std::optional<ShipmentRecord::Entry> ShipmentRecord::recover() {
  const std::optional<Entry> entry = pending();
  if (!entry) {
    if (!Settings::get(bye_pending).empty()) {  // unreadable: nothing can be finished from it
      settings().remove(bye_pending.name);
      settings().flush();
    }
    return std::nullopt;
  }
  eng::log("finishing shipment of pig %d", entry->pigNo);
  ship(*entry);
  if (Settings::get(SettingsKeys::pigNo_key) == entry->pigNo) handBack();
  credit(*entry);
  return entry;
}
