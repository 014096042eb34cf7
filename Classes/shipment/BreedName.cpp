/*
 * Cuts a breed name at its slashes and puts the parts back together for display.
 */
#include "shipment/BreedName.h"

#include <utility>

std::pair<std::string, std::string> BreedName::parts(const std::string& name) {
  const size_t first = name.find('/');
  if (first == std::string::npos) return {name, ""};
  const size_t second = name.find('/', first + 1);
  // Text from a second '/' on is dropped: "A/B/C" gives "A" and "B", while "A/B" takes all that
  // follows the first.
  const size_t length = second == std::string::npos ? std::string::npos : second - first - 1;
  return {name.substr(0, first), name.substr(first + 1, length)};
}

std::string BreedName::twoLines(const std::string& name) {
  if (!isSplit(name)) return name;
  const auto [a, b] = parts(name);
  return a + "\n" + b;
}

std::string BreedName::joined(const std::string& name) {
  const auto [a, b] = parts(name);
  return a + b;
}
