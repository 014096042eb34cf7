#pragma once

#include <string>
#include <vector>

// A gift from the operators: rare or normal hunting tickets, points, or just a
// message ("contact"); given once.
class OwabiGift {
 public:
  enum class Kind { Rare, Nomal, Point, Contact, Other };
  struct Content {
    Kind kind = Kind::Other;
    int value = 0;
    std::string title;
    std::vector<std::string> comment;  // the message, split at "/"
    std::vector<std::string> grant;    // four lines; none for "contact"
  };
  static Kind kindOf(const std::string& id);
  static Content of(const std::string& id, int value, const std::string& comment, bool japanese);
  // Adds the gift and marks it given; the points balance after, or -1 when the
  // points could not be stored (then the gift stays pending).
  static int grant(const Content& content);
};
