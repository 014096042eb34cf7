#pragma once

#include <string>
#include <utility>
#include <vector>

// A request body: "&name=value" per field, in the order added. Every value is
// percent-encoded, so a blank, "&", "=", "%" or a non-ASCII character in a value can
// never add or change a field; field names are written as they are.
//
// A body that names the owner by number also carries the owner's token as a last
// field "token", filled in when the body is finished (ServerCall does that). An owner
// the server gave no token sends no token field: the protocol's bare form.
class FormBody {
 public:
  FormBody& add(const std::string& name, const std::string& value);
  FormBody& add(const std::string& name, int value);
  // The owner number field; marks the body as one that needs the owner token.
  FormBody& addOwner(const std::string& name, int ownerNo);

  bool namesOwner() const { return namesOwner_; }
  // The finished text; "&token=<token>" is appended when the body names the owner
  // and there is a token.
  std::string text(const std::string& ownerToken) const;
  // The text with the token's value hidden, for logs.
  std::string loggableText(bool withToken = true) const;

  // RFC 3986 unreserved characters stay, every other byte becomes %XX.
  static std::string percentEncode(const std::string& value);

  static constexpr const char* kTokenField = "token";
  static constexpr const char* kHiddenToken = "***";

 private:
  std::string join() const;

  std::vector<std::pair<std::string, std::string>> fields_;
  bool namesOwner_ = false;
};
