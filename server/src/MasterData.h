#pragma once
#include <map>
#include <optional>
#include <string>

// The breeds of the game's own breed file, read by the game's line and field rules.
// The server needs each breed's highest price, life span and meal time to check what
// a shipment claims.
struct Breed {
    int number = 0;
    std::string name;
    long long maxPrice = 0;
    long long lifeSpanHours = 0;
    long long feedHours = 0; // eatable_time: hours a meal lasts (0: about an hour)
};

class MasterData {
public:
    // Reads "pig_kinds.csv" (or "pig_kinds_en.csv" when only that one is there) from `dir`.
    // Throws std::runtime_error with a clear message when no breed can be read.
    static MasterData load(const std::string& dir);
    static MasterData fromText(const std::string& text);

    const Breed* breed(int number) const;
    std::size_t size() const { return breeds_.size(); }
    const std::map<int, Breed>& all() const { return breeds_; }

private:
    std::map<int, Breed> breeds_;
};
