#pragma once

#include <string>

// The game server's pages the main menu opens: support, credits and rules. The
// platform side opens them on the "notice_url" command; the same English address
// serves both languages.
class WebPage {
 public:
  enum class Page { Support, Credit, Rule };
  static constexpr const char* kCommand = "notice_url";

  static const char* path(Page page);
  // The server's base URL followed by the page's path; empty when no server is set.
  static std::string address(Page page);
  // Hands the address to the platform side. The support page also stores
  // "isNewClick2" (flushed). False, with a log line, when there is no address.
  static bool open(Page page);
};
