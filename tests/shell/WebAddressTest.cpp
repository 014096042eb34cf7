/*
 * Pins down two platform helpers with fixed tables: which strings count as a web address, and how
 * text is percent-encoded. The addresses run one by one through a parameterized test; the encoding
 * checks sit in a plain test of their own.
 */
#include <gtest/gtest.h>

#include "platform/WebAddress.h"

namespace {

struct AddressCase {
  const char* text;
  bool accepted;
};

class WebAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyHttpAndHttpsWithAHost) {
  EXPECT_EQ(platform::isWebAddress(GetParam().text), GetParam().accepted) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    testing::Values(AddressCase{"http://127.0.0.1:8080/pig/event/", true}, AddressCase{"https://example.org", true},
                    AddressCase{"HTTPS://example.org/a?b=c#d", true}, AddressCase{"", false},
                    AddressCase{"http://", false}, AddressCase{"https:///path", false}, AddressCase{"http://?q", false},
                    AddressCase{"ftp://example.org/", false}, AddressCase{"file:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false}, AddressCase{"market://details?id=x", false},
                    AddressCase{"example.org", false}, AddressCase{"http://exa mple.org", false},
                    AddressCase{"http://example.org/\n", false}, AddressCase{"http://example.org/\t--help", false}));

TEST(PercentEncodeTest, KeepsUnreservedAndEscapesEveryOtherByte) {
  EXPECT_EQ(platform::percentEncode("AZaz09-._~"), "AZaz09-._~");
  EXPECT_EQ(platform::percentEncode("a b&c=d?e#f/g+h%"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25");
  // Escaping works on bytes, not characters: this one character is three bytes in UTF-8 and gives
  // three escapes.
  EXPECT_EQ(platform::percentEncode("豚"), "%E8%B1%9A");
  EXPECT_EQ(platform::percentEncode(""), "");
}

}  // namespace
