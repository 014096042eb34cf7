/*
 * Builds a numbered settings key from its family's format: "page_%d" with 3 gives "page_3".
 */
#include "store/SettingsKeys.h"

#include <cstdio>

namespace SettingsKeys {

std::string keyName(const BoolFamily& family, int number) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, family.format, number);
  return buffer;
}

}  // namespace SettingsKeys
