/*
 * Collects fields in order and writes them out as one encoded request body. text and loggableText
 * share join for the fields and differ only in the token at the end, so the log shows the same
 * fields as the request.
 */
#include "server/FormBody.h"

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

FormBody& FormBody::add(const std::string& name, const std::string& value) {
  fields_.emplace_back(name, value);
  return *this;
}

FormBody& FormBody::add(const std::string& name, int value) { return add(name, std::to_string(value)); }

FormBody& FormBody::addOwner(const std::string& name, int ownerNo) {
  namesOwner_ = true;
  return add(name, ownerNo);
}

std::string FormBody::join() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    out += '&';
    out += name;
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

std::string FormBody::text(const std::string& ownerToken) const {
  std::string out = join();
  if (namesOwner_ && !ownerToken.empty()) out += std::string("&") + kTokenField + "=" + percentEncode(ownerToken);
  return out;
}

std::string FormBody::loggableText(bool withToken) const {
  std::string out = join();
  // The caller says whether a token exists; the token itself never comes in here.
  if (namesOwner_ && withToken) out += std::string("&") + kTokenField + "=" + kHiddenToken;
  return out;
}

std::string FormBody::percentEncode(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Where char is signed, a byte such as 0xE3 would be negative and the shift below would index
    // before the table.
    const auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      // High half first: 0xE3 gives 14 and 3, written as %E3.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}
