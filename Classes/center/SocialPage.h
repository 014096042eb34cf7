#pragma once

#include <string>

// The game's page on the social network, a build setting (HOG_SOCIAL_PAGE_URL).
class SocialPage {
 public:
  static std::string address();
};
