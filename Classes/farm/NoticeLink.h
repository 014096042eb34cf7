#pragma once

#include <string>

// The web pages the notices open through the platform side: the notice's own
// address, and the event prize's address form.
class NoticeLink {
 public:
  // The message-box title the platform side reads as the command.
  static std::string command(const std::string& url);
  // Lower-case hexadecimal of 100000000 - ownerNo.
  static std::string ownerCode(int ownerNo);
  // Empty when there is no server address.
  static std::string prizeAddress(const std::string& base, int ownerNo, int eventRank, int rankingNo);
};
