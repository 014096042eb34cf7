#include "center/PointPackSale.h"

#include "center/PointPacks.h"
#include "engine/base/Log.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"

bool PointPackSale::start(const std::string& productId) {
  if (pending_) return false;
  pending_ = productId;
  return true;
}

PointPackSale::Credit PointPackSale::succeed(const std::string& productId) {
  Credit credit;
  credit.points = Settings::get(SettingsKeys::point_key);
  if (!pending_) {
    eng::log("no point purchase pending; %s not credited", productId.c_str());
    return credit;
  }
  pending_.reset();
  credit.answered = true;
  credit.amount = PointPacks::pointsFor(productId);
  if (credit.amount == 0) {
    eng::log("product %s is not a point pack; nothing credited", productId.c_str());
    return credit;
  }
  if (!TamperCheck::forThisDevice().storePoints(credit.points + credit.amount)) {
    eng::log("points of %s could not be stored", productId.c_str());
    credit.amount = 0;
    return credit;
  }
  credit.points += credit.amount;
  return credit;
}

bool PointPackSale::cancel() {
  const bool was = pending_.has_value();
  pending_.reset();
  return was;
}
