/*
 * Sorts a response into one of four kinds and gives receivers its fields by position. read logs
 * the response and hands it to classify, which builds the answer; the constructor cuts the text
 * into fields only for a usable one. For the other kinds field is therefore empty and number is 0,
 * so callers check usable or kind first.
 */
#include "server/ServerAnswer.h"

#include <cctype>
#include <climits>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/network/HttpRequest.h"
#include "store/Util.h"

ServerAnswer::ServerAnswer(Kind kind, long status, std::string text)
    : kind_(kind), status_(status), text_(std::move(text)) {
  // The parameter was moved from above, so the member is split.
  if (kind_ == Kind::Fields) fields_ = Util::split(text_, ',');
}

ServerAnswer ServerAnswer::read(const eng::HttpResponse& response) {
  const auto& request = response.getHttpRequest();
  eng::log("http request completed");
  eng::log("url     :%s", request ? request->getUrl().c_str() : "");
  eng::log("tag     :%s", request ? request->getTag().c_str() : "");
  eng::log("status  :%ld", response.getResponseCode());
  return classify(response.isSucceed(), response.getResponseCode(), response.getResponseData());
}

ServerAnswer ServerAnswer::classify(bool succeeded, long status, const std::string& bytes) {
  if (!succeeded) return {status == -1 ? Kind::NoConnection : Kind::Failed, status, ""};
  // The mark goes first, or a maintenance reply that starts with it would not match.
  std::string text = withoutByteOrderMark(bytes);
  // The whole text must match: "-9999,1" is cut into fields.
  if (text == kMaintenanceText) return {Kind::Maintenance, status, std::move(text)};
  return {Kind::Fields, status, std::move(text)};
}

std::string ServerAnswer::withoutByteOrderMark(const std::string& bytes) {
  if (bytes.size() > 2 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  return bytes;
}

int ServerAnswer::popupCode() const {
  switch (kind_) {
    case Kind::NoConnection: return kNoConnectionPopup;
    case Kind::Failed: return kFailedPopup;
    case Kind::Maintenance: return kMaintenancePopup;
    case Kind::Fields: break;
  }
  return 0;
}

std::string ServerAnswer::field(size_t i) const { return i < fields_.size() ? fields_[i] : std::string(); }

int ServerAnswer::number(size_t i) const { return Util::leadingInt(field(i)); }

bool ServerAnswer::numberFits(size_t i) const {
  // Read as `number` reads it (blanks, a sign, digits), without the cap.
  const std::string text = field(i);
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  // Negated in 64 bits, since 2147483648 does not fit an int: "-2147483648" fits, "2147483648"
  // does not.
  const int64_t limit = negative ? -int64_t{INT_MIN} : int64_t{INT_MAX};
  int64_t value = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    value = value * 10 + (text[at] - '0');
    // Tested after each digit, so a long run of digits stops before the 64-bit value can overflow.
    if (value > limit) return false;
  }
  return true;
}
