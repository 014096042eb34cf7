#pragma once
#include "MasterData.h"

#include <map>

// The most a report can honestly claim under the game's rules, worked out from the
// breed file: the weight a pig of a breed can reach before it is shipped, and the
// longest practice-hunt streak an owner can have played.
class ReportLimits {
public:
    explicit ReportLimits(const MasterData& master);

    // Kilograms as the client reports them (stored weight + 120); 0 for no such breed.
    // `ownerAgeSeconds`, the time since the owner registered, bounds the pigs that never
    // stop living (old and sick ones; see needsOwnerAge).
    long long heaviestWeight(int breed, long long ownerAgeSeconds) const;
    // Every hit of a streak takes the seconds of its catch popup at least.
    static long long highestHuntScore(long long ownerAgeSeconds);
    static bool needsOwnerAge(int breed) { return breed == kOldBreed || breed == kSickBreed; }

    // Pigs of these breeds live on for good: old pigs and sick pigs.
    static constexpr int kOldBreed = 900;
    static constexpr int kSickBreed = 901;

private:
    struct Reach {
        double lifeHours = 0; // < 0: no end
        double mealHours = 1;
    };
    static long long weightAfter(double hours, double mealHours);

    std::map<int, Reach> reach_;
};
