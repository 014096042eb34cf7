/*
 * Recovers breed numbers from the tags of the current page's children; a dump without a page gives
 * an empty list.
 */
#include "ZukanDumps.h"

#include <algorithm>

#include "zukan/ZukanLayer.h"

std::vector<int> iconsShown(const nlohmann::json& dump) {
  std::vector<int> breeds;
  const nlohmann::json page = findTagged(dump, ZukanLayer::kPageTag);
  if (page.is_null()) return breeds;
  for (const auto& child : page["children"]) {
    const int tag = child["tag"];
    // Tags are a base plus the breed number, so the base itself is no icon.
    if (tag > ZukanLayer::kIconTagBase && tag < ZukanLayer::kBadgeTagBase)
      breeds.push_back(tag - ZukanLayer::kIconTagBase);
  }
  std::sort(breeds.begin(), breeds.end());
  return breeds;
}
