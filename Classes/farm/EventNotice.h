#pragma once

#include <string>
#include <vector>

// What the event notice says for the stored event state and the player's
// result: running, results out, a prize place (address form) or a lucky number
// (one rare hunting ticket, given once).
class EventNotice {
 public:
  static constexpr int kPrizePlaces = 100;
  enum class Prize { None, Address, LuckyTicket };
  struct Event {
    bool isEvent = false;
    int eventStatus = 0;
    bool isRanker = false;
    bool isRanker2 = false;
    int rankingNo = 0;
  };
  struct Content {
    std::vector<std::string> lines;
    Prize prize = Prize::None;
    std::string prizeLine;  // red
    std::string prizeNote;  // small
  };
  static Event stored();
  static bool buttonShown(const Event& event) { return event.isEvent && event.eventStatus != 1; }
  static std::string buttonPicture(int eventStatus);
  static Content of(const Event& event);
  // The lucky number's ticket: added once, then the flag is cleared.
  static void grantLuckyTicket();
};
