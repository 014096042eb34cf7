#pragma once

#include <string>

// What proves this device is its owner to the game server: the owner's number and the
// secret the registration answer gave with it. An empty token means the server gave
// none (the registration answer was a bare number): requests then carry no token field
// at all, which a server that never hands out tokens accepts and ours refuses (403).
struct OwnerKey {
  int ownerNo = 0;
  std::string token;

  bool hasToken() const { return !token.empty(); }
  bool operator==(const OwnerKey&) const = default;
};
