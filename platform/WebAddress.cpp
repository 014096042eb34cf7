/*
 * Tests whether a text is an http or https address and escapes text for a query, both byte by byte
 * and without shared state.
 */
#include "platform/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// Bytes from 0x80 up pass, so UTF-8 text in an address is not refused here.
bool isBlankOrControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte == 0x7f;
}

bool isUnreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~'; }

}  // namespace

bool isWebAddress(const std::string& text) {
  size_t hostStart = 0;
  if (startsWithNoCase(text, "http://"))
    hostStart = 7;
  else if (startsWithNoCase(text, "https://"))
    hostStart = 8;
  else
    return false;
  if (std::any_of(text.begin(), text.end(), isBlankOrControl)) return false;
  const size_t hostEnd = text.find_first_of("/?#", hostStart);
  const size_t hostLength = (hostEnd == std::string::npos ? text.size() : hostEnd) - hostStart;
  return hostLength > 0;
}

std::string percentEncode(const std::string& text) {
  std::string encoded;
  encoded.reserve(text.size() * 3);
  // Room for the percent sign, two hex digits and the closing zero: byte 0x20 becomes %20.
  char escape[4];
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      encoded += c;
    } else {
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    }
  }
  return encoded;
}

}  // namespace platform
