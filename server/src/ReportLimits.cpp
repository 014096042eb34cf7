#include "ReportLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

constexpr long long kShownExtra = 120;    // the client reports the stored weight + 120
constexpr long long kHeaviestPiglet = 19; // the center's dearest rank: 5 + up to 14
constexpr long long kMostPerMeal = 4;
constexpr long long kSeparatedWeight = 180; // breed 50 gains it at adulthood
constexpr int kSeparatedBreed = 50;
constexpr double kFastestGrowth = 1.25; // sawdust flooring: meals come sooner
constexpr double kSlowestGrowth = 0.75; // straw flooring: ageing reads slower
constexpr double kOldAfterHours = 48;   // past the life span, unscaled
constexpr double kCheckSlackHours = 1;  // ageing is looked at by the farm, not at the instant
constexpr long long kCatchPopupSeconds = 3;

// Breeds a pig of another breed can turn into when it grows up (the fall-backs by young
// look, and the light or failed forms of 7, 44, 50 and 903): such a pig has lived and
// eaten under its first breed's rules.
const std::set<int>& reachedFromOthers() {
    static const std::set<int> breeds = {1, 2, 3, 4, 5, 8, 29, 904};
    return breeds;
}

// A pig turns old once its age reads past 100 % (on straw the age reads at 0.75, so
// 135 % of the span) and 48 hours have passed beyond the life span.
double lifeHours(const Breed& b) {
    const double span = static_cast<double>(std::max<long long>(b.lifeSpanHours, 0));
    const double readsOld = std::ceil(101.0 / kSlowestGrowth) / 100.0;
    return std::max(span * readsOld, span + kOldAfterHours) + kCheckSlackHours;
}

// A pig is hungry again once a meal's time has passed (shorter with sawdust); a breed
// without a meal time waits a whole hour.
double mealHours(const Breed& b) {
    return b.feedHours > 0 ? static_cast<double>(b.feedHours) * (2.0 - kFastestGrowth) : 1.0;
}

} // namespace

ReportLimits::ReportLimits(const MasterData& master) {
    double longest = 0;
    double quickest = std::numeric_limits<double>::max();
    for (const auto& [number, breed] : master.all()) {
        if (number == kOldBreed || number == kSickBreed) continue;
        longest = std::max(longest, lifeHours(breed));
        quickest = std::min(quickest, mealHours(breed));
    }
    if (quickest == std::numeric_limits<double>::max()) quickest = 1;
    for (const auto& [number, breed] : master.all()) {
        Reach r{lifeHours(breed), mealHours(breed)};
        if (number == kOldBreed || number == kSickBreed) r = {-1, quickest};
        if (reachedFromOthers().count(number)) r = {std::max(r.lifeHours, longest), std::min(r.mealHours, quickest)};
        reach_[number] = r;
    }
}

long long ReportLimits::weightAfter(double hours, double mealHours) {
    const long long meals = static_cast<long long>(std::floor(std::max(hours, 0.0) / mealHours)) + 1;
    return kShownExtra + kHeaviestPiglet + kMostPerMeal * meals;
}

long long ReportLimits::heaviestWeight(int breed, long long ownerAgeSeconds) const {
    const auto it = reach_.find(breed);
    if (it == reach_.end()) return 0;
    const double owned = static_cast<double>(std::max<long long>(ownerAgeSeconds, 0)) / 3600.0 + kCheckSlackHours;
    const double hours = it->second.lifeHours < 0 ? owned : it->second.lifeHours;
    return weightAfter(hours, it->second.mealHours) + (breed == kSeparatedBreed ? kSeparatedWeight : 0);
}

long long ReportLimits::highestHuntScore(long long ownerAgeSeconds) {
    return std::max<long long>(ownerAgeSeconds, 0) / kCatchPopupSeconds + 1;
}
