#pragma once

#include <string>

// The web pages the notices open through the platform side: the notice's own
// address, and the event prize's address form.
class NoticeLink {
 public:
  // The message-box title the platform side reads as the command.
  static std::string command(const std::string& url);
  // The prize form's address from the server's answer to the form request: the base
  // followed by the signed path the server gave. Empty when there is no server address
  // or the answer is not such a path (the owner holds no prize place).
  static std::string prizeAddress(const std::string& base, const std::string& answer);
};
