#pragma once

#include <optional>
#include <string>
#include <vector>

// The figures the server sends back for a shipment ("pig/bye.php").
struct ShipmentFigures {
  static constexpr size_t kFields = 6;

  int weightRank = 0;  // 0: not among the ranked, no line
  int priceRank = 0;   // 0: no line
  int totalPoints = 0;
  int ownerRank = 0;
  int rankedOwners = 0;

  // Nothing unless the answer holds six whole numbers (field 0 is not used). A reply
  // that cannot be read is not taken as a shipment: the report can be sent again, and
  // the server counts a repeat once.
  static std::optional<ShipmentFigures> read(const std::vector<std::string>& fields);
};
