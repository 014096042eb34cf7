#pragma once

#include <string>
#include <vector>

// The event screen's words. An event is announced in Japanese only, so these show in
// both languages.
namespace EventTexts {

// The notice, top to bottom; its last line says whether the event still runs.
std::vector<std::string> noticeLines(int eventStatus);

struct Line {
  std::string text;
  bool red = false;
};
// The entry confirmation: what entering means, the course change warning in red.
std::vector<Line> entryLines();
std::string entryQuestion();
std::string entryDone();

struct Heading {
  std::string title;
  std::string sub;  // red: the entered course, or where the results stand
};
// The rankings chooser's heading by "eventStatus", and while the event runs the
// course in "eventRank".
Heading rankingHeading(int eventStatus, int eventRank);

}  // namespace EventTexts
