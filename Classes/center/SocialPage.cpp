/*
 * Returns the address set at build time, or an empty string by default.
 */
#include "center/SocialPage.h"

#ifndef HOG_SOCIAL_PAGE_URL
#define HOG_SOCIAL_PAGE_URL ""
#endif

std::string SocialPage::address() { return HOG_SOCIAL_PAGE_URL; }
