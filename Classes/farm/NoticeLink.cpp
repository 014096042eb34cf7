#include "farm/NoticeLink.h"

std::string NoticeLink::command(const std::string& url) {
  return !url.empty() && url.front() == 'h' ? "notice_url" : "adcrops_url";
}

std::string NoticeLink::prizeAddress(const std::string& base, const std::string& answer) {
  static const std::string kFormPath = "pig/event/orderRegist_";
  if (base.empty() || answer.rfind(kFormPath, 0) != 0) return {};
  // Only the server's own path characters: the answer goes into a browser's address.
  for (const char c : answer) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain && std::string("/_.?&=-").find(c) == std::string::npos) return {};
  }
  return base + answer;
}
