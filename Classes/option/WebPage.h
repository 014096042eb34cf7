#pragma once

#include <string>

// The game server's pages the options open: support, credits and rules from the main
// menu, and the event page from the event screen. The platform side opens them on the
// "notice_url" command; the same address serves both languages.
class WebPage {
 public:
  enum class Page { Support, Credit, Rule, Event };
  static constexpr const char* kCommand = "notice_url";

  static const char* path(Page page);
  // The server's base URL followed by the page's path; empty when no server is set.
  static std::string address(Page page);
  // Hands the address to the platform side. The support page also stores
  // "isNewClick2" (flushed). False, with a log line, when there is no address.
  static bool open(Page page);
};
