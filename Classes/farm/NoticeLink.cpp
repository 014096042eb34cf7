#include "farm/NoticeLink.h"

#include <cstdio>

namespace {
constexpr long kOwnerCodeBase = 100000000;
}

std::string NoticeLink::command(const std::string& url) {
  return !url.empty() && url.front() == 'h' ? "notice_url" : "adcrops_url";
}

std::string NoticeLink::ownerCode(int ownerNo) {
  char code[32];
  std::snprintf(code, sizeof code, "%lx", static_cast<unsigned long>(kOwnerCodeBase - ownerNo));
  return code;
}

std::string NoticeLink::prizeAddress(const std::string& base, int ownerNo, int eventRank, int rankingNo) {
  if (base.empty()) return {};
  char path[160];
  std::snprintf(path, sizeof path, "pig/event/orderRegist_%d.php?uuid=%s&rank=%d", eventRank,
                ownerCode(ownerNo).c_str(), rankingNo);
  return base + path;
}
