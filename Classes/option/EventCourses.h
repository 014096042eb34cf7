#pragma once

#include <array>
#include <string>

// The three courses of a ranking event and which of them a player may enter: the
// more complete the picture book, the harder the course.
class EventCourses {
 public:
  // The course numbers the server and the stored "eventRank" use.
  enum class Course { Advanced = 1, Intermediate = 2, Beginner = 3 };

  struct Info {
    Course course;
    const char* button;  // normal picture; the pressed one ends in "_2"
    const char* name;
    const char* description;
  };

  // The breeds that make a full picture book.
  static constexpr int kBookBreeds = 80;

  // Top to bottom as the choosers show them: advanced, intermediate, beginner.
  static const std::array<Info, 3>& all();
  static const Info& info(Course course);
  // The course for a stored or sent number 1 to 3; false for anything else.
  static bool fromNumber(int number, Course& course);
  static int number(Course course) { return static_cast<int>(course); }
  static std::string pressedButton(Course course);

  // Discovered breeds over 80, in per cent: above 100 for more than 80 breeds.
  static float completionRate(int discoveredBreeds);
  // "ぶた図鑑コンプ率%d％", the rate truncated.
  static std::string rateLine(float rate);
  // The red line under it: which courses are open.
  static std::string statusLine(float rate);
  // Below 10 every course; below 70 intermediate and advanced; from 70 advanced only.
  static bool isOpen(Course course, float rate);
};
