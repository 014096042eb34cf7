#pragma once

#include <string>

#include "server/ErrPopTable.h"
#include "shipment/RankingList.h"

// The shipment scene's words and figures in both languages.
namespace ShipmentTexts {

// The growth check's refusal.
inline constexpr int kGrowthRefused = 5;
// The scene's error codes: the shared network rows and the growth row.
const ErrPopTable& errors();

// Result screen rows.
std::string durationLabel(bool japanese);
std::string feedLabel(bool japanese);
std::string weightLabel(bool japanese);
std::string priceLabel(bool japanese);
std::string totalLabel(bool japanese);
// "12時間05分" / "12h05m" from the seconds since arrival.
std::string duration(double seconds, bool japanese);
std::string feedCount(int count, bool japanese);
std::string kilograms(int weightKg);  // "%dkg"
std::string points(int points);       // "%dpt"
// "全国：12位" / "Ranking:12".
std::string nationalRank(int rank, bool japanese);
// "全国：12位（12/3456）".
std::string ownerRank(int rank, int owners, bool japanese);

// The share post, with the whole breed name.
std::string shareText(const std::string& breedName, int weightKg, bool japanese);

// Ranking lines and the owner ranking header.
std::string rankText(int rank, bool japanese);  // "%d位" / "%d"
std::string valueText(RankingList::Kind kind, int value, bool japanese);
std::string rankingHeader(bool japanese);

}  // namespace ShipmentTexts
