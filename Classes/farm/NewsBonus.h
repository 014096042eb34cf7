#pragma once

#include <string>
#include <vector>

// The newspaper bonus: rare hunting tickets for a place in the shipping-price
// top three and for a lucky number, given once per paper.
class NewsBonus {
 public:
  struct Content {
    int tickets = 0;
    std::vector<std::string> lines;  // the rank line and / or the lucky line
    std::string ticketText;
    std::string total;
  };
  static int tickets(int rankerRank, int getterRank);
  // Nothing to give (both 0) gives no tickets and no lines.
  static Content of(int rankerRank, int getterRank, bool japanese);
  // Adds the tickets and marks the paper's bonus as given.
  static void grant(const Content& content);
};
