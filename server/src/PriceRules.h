#pragma once

// The highest price a shipment may claim: the breed's highest price by weight class,
// the feed bonus and the event double, as the client works it out.
namespace price_rules {

double weightMultiplier(int weightKg);
// Base price before bonuses (breed 50 is looked up 180 kg lighter).
long long basePrice(long long maxPrice, int breed, int weightKg);
long long highestPrice(long long maxPrice, int breed, int weightKg, int feedCount, bool eventDoubleAllowed);

inline constexpr int kEventBreed = 55;
inline constexpr int kFeedBonusFrom = 10;
inline constexpr long long kFeedBonus = 1000;

} // namespace price_rules
