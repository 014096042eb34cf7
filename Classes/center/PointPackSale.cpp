/*
 * Allows one pending purchase at a time; a new start needs end first.
 */
#include "center/PointPackSale.h"

bool PointPackSale::start(const std::string& productId) {
  if (pending_) return false;
  pending_ = productId;
  return true;
}

bool PointPackSale::end() {
  const bool was = pending_.has_value();
  pending_.reset();
  return was;
}
