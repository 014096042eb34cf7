#include <gtest/gtest.h>

#include <map>
#include <string>

#include "server/FormBody.h"

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// What a standard form parser makes of a body: fields split at "&", names at "=",
// values percent-decoded ("+" as a blank).
std::multimap<std::string, std::string> parseForm(const std::string& body) {
  std::multimap<std::string, std::string> out;
  size_t start = 0;
  while (start <= body.size()) {
    const size_t end = std::min(body.find('&', start), body.size());
    const std::string pair = body.substr(start, end - start);
    if (!pair.empty()) {
      const size_t eq = pair.find('=');
      std::string value;
      const std::string raw = eq == std::string::npos ? "" : pair.substr(eq + 1);
      for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() + 0 && hexValue(raw[i + 1]) >= 0 && hexValue(raw[i + 2]) >= 0) {
          value += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
          i += 2;
        } else {
          value += raw[i] == '+' ? ' ' : raw[i];
        }
      }
      out.emplace(pair.substr(0, eq), value);
    }
    start = end + 1;
  }
  return out;
}

TEST(FormBody, KeepsFieldNamesAndOrderStartingWithAnAmpersand) {
  FormBody body;
  body.add("uuid", "abc-123").add("owner", "Taro").add("friend", 0);
  EXPECT_EQ(body.text(""), "&uuid=abc-123&owner=Taro&friend=0");
  EXPECT_FALSE(body.namesOwner());
}

class HostileValue : public ::testing::TestWithParam<std::string> {};

// Whatever a player types, the server reads back exactly three fields with the typed
// value in the middle one.
TEST_P(HostileValue, CannotAddOrChangeAField) {
  FormBody body;
  body.add("uuid", "u1").add("owner", GetParam()).add("friend", 0);
  const auto fields = parseForm(body.text(""));
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields.find("owner")->second, GetParam());
  EXPECT_EQ(fields.find("uuid")->second, "u1");
  EXPECT_EQ(fields.find("friend")->second, "0");
}

INSTANTIATE_TEST_SUITE_P(Values, HostileValue,
                         ::testing::Values("Taro&friend=7", "a=b", "100%", "two words", "plus+sign", "ホグマイア",
                                           "\xC2\xA5yen", "%26", "", "line\nbreak"));

TEST(FormBody, PercentEncodesEverythingButUnreservedCharacters) {
  EXPECT_EQ(FormBody::percentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(FormBody::percentEncode("a b&c=d%"), "a%20b%26c%3Dd%25");
  EXPECT_EQ(FormBody::percentEncode("\xC2\xA5"), "%C2%A5");
}

TEST(FormBody, OwnerBodiesEndWithTheTokenWhichLogsHidden) {
  FormBody body;
  body.addOwner("owner", 42).add("status", "ok");
  EXPECT_TRUE(body.namesOwner());
  EXPECT_EQ(body.text("s3cr&t"), "&owner=42&status=ok&token=s3cr%26t");
  EXPECT_EQ(body.loggableText(), "&owner=42&status=ok&token=***");
  // An owner the server gave no token sends the bare form: no field, not an empty one.
  EXPECT_EQ(body.text(""), "&owner=42&status=ok");
  EXPECT_EQ(body.loggableText(false), "&owner=42&status=ok");
}

}  // namespace
