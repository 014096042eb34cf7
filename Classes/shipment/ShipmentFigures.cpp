#include "shipment/ShipmentFigures.h"

#include "shipment/WholeNumber.h"

std::optional<ShipmentFigures> ShipmentFigures::read(const std::vector<std::string>& fields) {
  if (fields.size() < kFields) return std::nullopt;
  int values[kFields] = {};
  for (size_t i = 0; i < kFields; ++i) {
    const std::optional<int> v = wholeNumber(fields[i]);
    if (!v) return std::nullopt;
    values[i] = *v;
  }
  return ShipmentFigures{values[1], values[2], values[3], values[4], values[5]};
}
