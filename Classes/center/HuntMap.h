#pragma once

#include <string>
#include <vector>

// The four hunting grounds of the map and the texts of their popups.
class HuntMap {
 public:
  static constexpr int kAreas = 4;
  static constexpr int kPracticeArea = 4;

  enum class Ticket { Normal = 1, Rare = 2 };  // the value "use_chiket" stores

  struct Area {
    const char* nameJa;
    const char* nameEn;
    std::vector<std::string> linesJa;  // shown as four lines
    const char* textEn;                // shown as one wrapped label
  };

  // Ground 1 to 4; nullptr for any other number.
  static const Area* area(int number);
  static bool needsTicket(int area) { return area != kPracticeArea; }

  // "狩場：森林" / "Area：Forest".
  static std::string titleLine(int area, bool japanese);
  static std::string footer(int area, bool japanese);
  static std::string ticketName(Ticket ticket, bool japanese);
  static std::string challengeQuestion(Ticket ticket, bool japanese);
};
