/*
 * Turns the server's answer, already split into text fields, into numbers, and refuses the whole
 * answer when one of the first six is not a whole number.
 */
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
  ShipmentFigures figures{values[1], values[2], values[3], values[4], values[5], std::nullopt, std::nullopt};
  if (fields.size() >= kFields + 2) {
    const std::optional<int> weight = wholeNumber(fields[kFields]);
    const std::optional<int> price = wholeNumber(fields[kFields + 1]);
    // The pair is taken together or not at all; a price of 0 is valid, a weight of 0 is not.
    if (weight && price && *weight > 0 && *price >= 0) {
      figures.settledWeight = weight;
      figures.settledPrice = price;
    }
  }
  return figures;
}
