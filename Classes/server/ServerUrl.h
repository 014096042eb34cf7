#pragma once

#include <string>

// Where the game server lives: the base URL the game was started with (--server, or
// the build's default that the platform side fills in). It always ends with "/".
class ServerUrl {
 public:
  // Empty when no address was set; requests then fail as without a connection.
  static std::string base();
  // The base followed by an endpoint path such as "pig/ntimer.php".
  static std::string of(const std::string& path);
  // A slash is added when a non-empty text lacks its final one.
  static std::string withSlash(const std::string& url);
};
