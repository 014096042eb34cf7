/*
 * Turns a breed's space-separated favourites into icon numbers by looking each entry up in the
 * food history; an entry not found there becomes 0, as "3 5" with only 5 eaten gives {0, 5}.
 */
#include "farm/FavouriteFoods.h"

#include "store/Util.h"

namespace {
int icon(const std::string& entry, const std::string& history) {
  return history.find(entry) != std::string::npos ? Util::leadingInt(entry) : FavouriteFoods::kNotFound;
}
}  // namespace

std::vector<int> FavouriteFoods::icons(const std::string& eatable, const std::string& foodHistory) {
  if (eatsAnything(eatable)) return {};
  const std::vector<std::string> entries = Util::split(eatable, ' ');
  if (entries.size() == 2) return {icon(entries[0], foodHistory), icon(entries[1], foodHistory)};
  return {icon(eatable, foodHistory)};
}
