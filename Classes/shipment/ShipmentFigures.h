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
  // What the server counted the pig at, when it says (fields 6 and 7). A report repeated
  // after a lost answer is settled as the first one was, whatever the pig weighs now.
  std::optional<int> settledWeight;
  std::optional<int> settledPrice;

  // Nothing unless the answer holds six whole numbers (field 0 is not used). A reply
  // that cannot be read is not taken as a shipment: the report can be sent again, and
  // the server counts a repeat once. A settlement that cannot be read is left out.
  static std::optional<ShipmentFigures> read(const std::vector<std::string>& fields);
};
