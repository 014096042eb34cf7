#pragma once

#include <string>

// The daily login bonus: one hunting ticket a day (a rare one every 30th day),
// 500 points on the first ten days, and the line about the next special day.
class LoginBonus {
 public:
  static constexpr int kFirstHour = 4;  // the bonus waits for the night to end
  static constexpr int kSpecialEvery = 30;
  static constexpr int kBeginnerDays = 10;
  static constexpr int kBeginnerPoints = 500;

  struct Content {
    int day = 0;
    bool special = false;   // rare ticket
    bool beginner = false;  // 500 points
    std::string ribbon;
    std::string ticketPicture;
    std::string ticketText;
    std::string dayLine;
    std::string beginnerText;  // with pointsText, beginner days only
    std::string pointsText;
    std::string nextLine;  // red, from day 11
  };

  static bool waitsAt(int localHour) { return localHour < kFirstHour; }
  static Content of(int day, bool japanese);
  // Adds the ticket and the points, stores the day as rewarded and clears the
  // pending flag; the points balance after (-1: the points could not be stored).
  static int grant(const Content& content);
};
