#pragma once

#include <string>
#include <utility>

// A breed name may hold a '/' where it breaks in two; each screen shows it its own way.
class BreedName {
 public:
  static bool isSplit(const std::string& name) { return name.find('/') != std::string::npos; }
  // The farewell popup: the two parts on two lines.
  static std::string twoLines(const std::string& name);
  // The result screen and the breed ranking: the two parts joined.
  static std::string joined(const std::string& name);

 private:
  // The texts before the first '/' and between the first and the second.
  static std::pair<std::string, std::string> parts(const std::string& name);
};
