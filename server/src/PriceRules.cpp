/*
 * Works out a price in steps: the breed's highest price is scaled by weight class, the feed bonus
 * is added, and the event double comes last.
 */
#include "PriceRules.h"

#include <array>
#include <utility>

namespace price_rules {
namespace {

// Upper weight of each class and its multiplier; above the last row 1.6 applies.
constexpr std::array<std::pair<int, double>, 22> kClasses = {{
    {125, 0.6},  {130, 0.8},  {135, 1.0}, {140, 1.05}, {145, 1.1},  {150, 1.15}, {152, 1.18}, {154, 1.2},
    {156, 1.25}, {158, 1.28}, {160, 1.3}, {162, 1.32}, {164, 1.35}, {166, 1.38}, {168, 1.4},  {170, 1.42},
    {172, 1.45}, {174, 1.48}, {176, 1.5}, {177, 1.52}, {178, 1.54}, {179, 1.56},
}};

} // namespace

double weightMultiplier(int weightKg) {
    // Rows ascend and their bounds are inclusive, so the first hit is the class: 140 gives 1.05,
    // 141 gives 1.1.
    for (const auto& [upTo, multiplier] : kClasses) {
        if (weightKg <= upTo) return multiplier;
    }
    return 1.6;
}

long long basePrice(long long maxPrice, int breed, int weightKg) {
    const int lookup = breed == 50 ? weightKg - 180 : weightKg;
    if (lookup >= 131 && lookup <= 135) return maxPrice;
    // The cast drops any fraction.
    return static_cast<long long>(static_cast<double>(maxPrice) * weightMultiplier(lookup));
}

long long highestPrice(long long maxPrice, int breed, int weightKg, int feedCount, bool eventDoubleAllowed) {
    long long price = basePrice(maxPrice, breed, weightKg);
    if (feedCount >= kFeedBonusFrom) price += kFeedBonus;
    // The bonus is doubled too: 10000 at 176 kg gives 15000, then 16000 with the bonus and 32000
    // doubled.
    if (breed == kEventBreed && eventDoubleAllowed) price *= 2;
    return price;
}

} // namespace price_rules
