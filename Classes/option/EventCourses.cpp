/*
 * Holds the three event courses and decides from the share of discovered breeds which are open.
 * completionRate supplies the rate that the text lines and isOpen work with. statusLine and isOpen
 * use the same two limits, so text and access agree.
 */
#include "option/EventCourses.h"

#include <cstdio>

namespace {

constexpr float kIntermediateFrom = 10;
constexpr float kAdvancedOnlyFrom = 70;

}  // namespace

const std::array<EventCourses::Info, 3>& EventCourses::all() {
  static const std::array<Info, 3> courses{{
      {Course::Advanced, "menubar23_1.png", "上級コース", "図鑑コンプ率70％以上の熟練者用"},
      {Course::Intermediate, "menubar22_1.png", "中級コース", "図鑑コンプ率70％未満の中級者用"},
      {Course::Beginner, "menubar21_1.png", "初級コース", "図鑑コンプ率10％未満の初級者用"},
  }};
  return courses;
}

// The list order must follow the course numbers, which start at 1.
const EventCourses::Info& EventCourses::info(Course course) { return all()[static_cast<size_t>(number(course) - 1)]; }

bool EventCourses::fromNumber(int number, Course& course) {
  // A number out of range leaves course untouched.
  if (number < 1 || number > 3) return false;
  course = static_cast<Course>(number);
  return true;
}

std::string EventCourses::pressedButton(Course course) {
  std::string pressed = info(course).button;
  // The fifth character from the end is the digit before ".png", so each button name must end that
  // way.
  pressed[pressed.size() - 5] = '2';  // "menubar23_1.png" -> "menubar23_2.png"
  return pressed;
}

float EventCourses::completionRate(int discoveredBreeds) {
  // Worked out in double and kept as a float, so 8 and 56 breeds land on 10 and 70.
  return static_cast<float>(static_cast<double>(discoveredBreeds) / kBookBreeds * 100.0);
}

std::string EventCourses::rateLine(float rate) {
  char text[64];
  // The fraction is cut off, not rounded: 69.9 shows as 69.
  std::snprintf(text, sizeof text, "ぶた図鑑コンプ率%d％", static_cast<int>(rate));
  return text;
}

std::string EventCourses::statusLine(float rate) {
  if (rate < kIntermediateFrom) return "[全コース]参加可能です";
  if (rate < kAdvancedOnlyFrom) return "[中級/上級コース]参加可能です";
  return "[上級コース]参加可能です";
}

bool EventCourses::isOpen(Course course, float rate) {
  switch (course) {
    // A rate of exactly 10 already closes the beginner course.
    case Course::Beginner: return rate < kIntermediateFrom;
    case Course::Intermediate: return rate < kAdvancedOnlyFrom;
    case Course::Advanced: break;
  }
  return true;
}
