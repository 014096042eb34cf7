#pragma once

#include <string>
#include <vector>

namespace eng {
class HttpResponse;
}

// A server answer after the handling every receiver shares: the failure codes, the
// byte-order mark, the maintenance reply and the cut into comma-separated fields.
class ServerAnswer {
 public:
  enum class Kind {
    Fields,        // a usable answer
    NoConnection,  // the client reported -1
    Failed,        // an HTTP error or another client failure
    Maintenance,   // the answer "-9999"
  };

  // Network codes of the error popups.
  static constexpr int kNoConnectionPopup = 2;
  static constexpr int kFailedPopup = 98;
  static constexpr int kMaintenancePopup = 99;
  static constexpr const char* kMaintenanceText = "-9999";
  static constexpr long kRefusedStatus = 403;

  // Logs "http request completed", the URL, the tag and the status, then reads it.
  static ServerAnswer read(const eng::HttpResponse& response);
  // The reading alone, from what the client reported.
  static ServerAnswer classify(bool succeeded, long status, const std::string& bytes);

  Kind kind() const { return kind_; }
  bool usable() const { return kind_ == Kind::Fields; }
  // The server refused the owner's token (403): the device cannot prove its owner.
  bool refusesOwner() const { return kind_ == Kind::Failed && status_ == kRefusedStatus; }
  long status() const { return status_; }
  // 2, 98 or 99 for the failures; 0 for a usable answer.
  int popupCode() const;

  // The whole answer without its byte-order mark.
  const std::string& text() const { return text_; }
  const std::vector<std::string>& fields() const { return fields_; }
  // Field i, or the empty text when the answer is shorter.
  std::string field(size_t i) const;
  // The number at the start of field i; 0 when missing or without digits.
  int number(size_t i) const;
  // False when field i starts with a number that a 32-bit integer cannot hold (which
  // `number` would cap).
  bool numberFits(size_t i) const;

  // Drops a leading EF BB BF from a text longer than 2 bytes.
  static std::string withoutByteOrderMark(const std::string& bytes);

 private:
  ServerAnswer(Kind kind, long status, std::string text);

  Kind kind_;
  long status_;
  std::string text_;
  std::vector<std::string> fields_;
};
