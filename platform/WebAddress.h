#pragma once

#include <string>

namespace platform {

// An http or https address with a host and no blanks or control characters: the only
// kind the platform side hands to a browser.
bool isWebAddress(const std::string& text);

// Percent-encoding of every byte outside the unreserved set (letters, digits, "-._~"),
// for a text placed in a query.
std::string percentEncode(const std::string& text);

}  // namespace platform
