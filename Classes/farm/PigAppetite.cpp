/*
 * Searches the breed's food list as text for the number.
 */
#include "farm/PigAppetite.h"

#include <string>

bool PigAppetite::accepts(const BreedRow& breed, int foodKind) {
  return breed.eatable.empty() || breed.eatable.find(std::to_string(foodKind)) != std::string::npos;
}
