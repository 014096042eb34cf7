/*
 * Turns a transaction reported by the store into points, using a remembered list of ids to
 * recognise repeats. credit checks the id, looks it up, puts it on the list and then stores the
 * new total. Its return value tells the caller whether the store may finish the transaction.
 */
#include "center/PointPackLedger.h"

#include <algorithm>
#include <vector>

#include "center/PointPacks.h"
#include "engine/base/Log.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

std::vector<std::string> remembered() {
  std::vector<std::string> ids = Util::split(Settings::get(PointPackLedger::credited_purchases), ' ');
  // Drops empty parts, so that only real ids are compared and counted against the limit.
  ids.erase(std::remove(ids.begin(), ids.end(), std::string()), ids.end());
  return ids;
}

std::string joined(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
  return text;
}

}  // namespace

bool PointPackLedger::credited(const std::string& transactionId) {
  const std::vector<std::string> ids = remembered();
  return std::find(ids.begin(), ids.end(), transactionId) != ids.end();
}

bool PointPackLedger::credit(const std::string& productId, const std::string& transactionId) {
  // Ids are stored separated by blanks, so one containing a blank would come back in pieces and
  // never match again.
  if (transactionId.find_first_of(" \t\r\n") != std::string::npos) {
    eng::log("store transaction id of %s unusable; left with the store", productId.c_str());
    return false;
  }
  if (!transactionId.empty() && credited(transactionId)) {
    eng::log("store transaction %s credited before", transactionId.c_str());
    return true;
  }
  if (transactionId.empty()) eng::log("store gave no transaction id for %s", productId.c_str());
  const int amount = PointPacks::pointsFor(productId);
  if (amount == 0) eng::log("product %s is not a point pack; nothing credited", productId.c_str());
  std::vector<std::string> ids = remembered();
  if (!transactionId.empty()) ids.push_back(transactionId);
  // Drops from the front, where the oldest ids are: with 65 in the list, one goes.
  if (ids.size() > kRemembered) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kRemembered));
  // Has to come before storePoints, whose flush takes the id to disk along with the points.
  Settings::set(credited_purchases, joined(ids));
  // One flush: the points and the transaction's id reach the disk together.
  const int points = Settings::get(SettingsKeys::point_key) + amount;
  if (!TamperCheck::forThisDevice().storePoints(points)) {
    eng::log("points of %s could not be stored", productId.c_str());
    return false;
  }
  eng::log("point pack %s credited: %d pt", productId.c_str(), amount);
  return true;
}
