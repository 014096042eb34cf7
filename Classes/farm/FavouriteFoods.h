#pragma once

#include <string>
#include <vector>

// The favourite foods the status popup shows: one icon per favourite, the real
// food once the pig has eaten it and the not-yet-found picture until then.
class FavouriteFoods {
 public:
  static constexpr int kNotFound = 0;

  // Icon numbers for "food_%02d.png"; none for a breed that eats anything.
  static std::vector<int> icons(const std::string& eatable, const std::string& foodHistory);
  static bool eatsAnything(const std::string& eatable) { return eatable.empty(); }
};
