/*
 * Checks the rules of the breeding event without running the game: which courses a pig book opens,
 * whose list follows the player, and how the server's reply to an entry is read. The count of
 * discovered breeds becomes a rate, and that one rate feeds both text lines and the check for each
 * course. A reply is first classified and then turned into a popup number. Only the last test
 * touches the settings, through the store fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "option/EventCourses.h"
#include "option/EventEntry.h"
#include "option/EventState.h"
#include "server/ServerAnswer.h"
#include "store/SettingsKeys.h"

namespace {

using Course = EventCourses::Course;

// --- Completion rate and open courses -------------------------------------------

struct RateCase {
  int discovered;
  const char* rateLine;
  const char* statusLine;
  bool advanced, intermediate, beginner;
};

class CourseRateTest : public testing::TestWithParam<RateCase> {};

// The rate is the count in percent of 80 breeds: 56 gives 70. The text drops the fraction, but the
// courses are judged by the full value, so the line shown and the courses open must agree at the
// edges.
TEST_P(CourseRateTest, OpensTheCoursesOfTheRate) {
  const RateCase& c = GetParam();
  const float rate = EventCourses::completionRate(c.discovered);
  EXPECT_EQ(EventCourses::rateLine(rate), c.rateLine);
  EXPECT_EQ(EventCourses::statusLine(rate), c.statusLine);
  EXPECT_EQ(EventCourses::isOpen(Course::Advanced, rate), c.advanced);
  EXPECT_EQ(EventCourses::isOpen(Course::Intermediate, rate), c.intermediate);
  EXPECT_EQ(EventCourses::isOpen(Course::Beginner, rate), c.beginner);
}

// The rows stand on both sides of each edge. Beginner closes at exactly 10 (8 breeds) and
// intermediate at exactly 70 (56 breeds), while 55 breeds give 68.75 and still open it. Advanced
// has no upper limit, not even past 100.
INSTANTIATE_TEST_SUITE_P(
    Breeds, CourseRateTest,
    testing::Values(RateCase{0, "ぶた図鑑コンプ率0％", "[全コース]参加可能です", true, true, true},
                    // 8.75 % shows as 8 and is still below 10.
                    RateCase{7, "ぶた図鑑コンプ率8％", "[全コース]参加可能です", true, true, true},
                    RateCase{8, "ぶた図鑑コンプ率10％", "[中級/上級コース]参加可能です", true, true, false},
                    RateCase{55, "ぶた図鑑コンプ率68％", "[中級/上級コース]参加可能です", true, true, false},
                    RateCase{56, "ぶた図鑑コンプ率70％", "[上級コース]参加可能です", true, false, false},
                    RateCase{80, "ぶた図鑑コンプ率100％", "[上級コース]参加可能です", true, false, false},
                    // The special breeds count too, so a book can pass 100 %.
                    RateCase{82, "ぶた図鑑コンプ率102％", "[上級コース]参加可能です", true, false, false}));

TEST(EventCoursesTest, ChoosersListAdvancedFirstWithTheirPictures) {
  std::vector<std::string> buttons, pressed;
  // Both pictures are taken from the same entry, so a normal and a pressed button that belong to
  // different courses would show up as a mismatch below.
  for (const auto& course : EventCourses::all()) {
    buttons.push_back(course.button);
    pressed.push_back(EventCourses::pressedButton(course.course));
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"menubar23_1.png", "menubar22_1.png", "menubar21_1.png"}));
  EXPECT_EQ(pressed, (std::vector<std::string>{"menubar23_2.png", "menubar22_2.png", "menubar21_2.png"}));
  EXPECT_STREQ(EventCourses::info(Course::Beginner).name, "初級コース");
  // Starts as Advanced so that the last check can only pass if fromNumber really writes its
  // result. Valid numbers run from 1 to 3, and 0 and 4 lie just outside.
  Course course = Course::Advanced;
  EXPECT_FALSE(EventCourses::fromNumber(0, course));
  EXPECT_FALSE(EventCourses::fromNumber(4, course));
  ASSERT_TRUE(EventCourses::fromNumber(3, course));
  EXPECT_EQ(course, Course::Beginner);
}

// --- Which lists follow the player ----------------------------------------------

TEST(EventStateTest, OnlyTheEnteredCourseFollowsTheOwnPlace) {
  EventState state;
  state.entered = true;
  state.course = 2;
  EXPECT_TRUE(state.followsOwnPlace(Course::Intermediate));
  EXPECT_FALSE(state.followsOwnPlace(Course::Advanced));
  // A course kept from an earlier event counts for nothing until the player enters again.
  state.entered = false;
  EXPECT_FALSE(state.followsOwnPlace(Course::Intermediate));
}

// --- The entry request ------------------------------------------------------------

struct EntryAnswer {
  // Used only in the failure message, to name the row.
  const char* what;
  bool succeeded;
  long status;
  const char* body;
  // 0 stands for an accepted entry; the other numbers choose the popup that explains why there was
  // none.
  int popup;
};

class EntryAnswerTest : public testing::TestWithParam<EntryAnswer> {};

TEST_P(EntryAnswerTest, OnlyTheAnswerOneEnters) {
  const EntryAnswer& c = GetParam();
  EXPECT_EQ(EventEntry::popupFor(ServerAnswer::classify(c.succeeded, c.status, c.body)), c.popup) << c.what;
}

// The body must be exactly "1", apart from a byte-order mark: "1,2" is refused. A failed request
// gives 98 even when its body is "1", as the row with status 500 shows. The mark and the "1" are
// separate literals because a hex escape would take the digit in as part of itself.
INSTANTIATE_TEST_SUITE_P(Answers, EntryAnswerTest,
                         testing::Values(EntryAnswer{"accepted", true, 200, "1", 0},
                                         EntryAnswer{"accepted after a byte-order mark", true, 200,
                                                     "\xEF\xBB\xBF"
                                                     "1",
                                                     0},
                                         EntryAnswer{"refused", true, 200, "0", 1},
                                         EntryAnswer{"empty", true, 200, "", 1},
                                         EntryAnswer{"more than the one", true, 200, "1,2", 1},
                                         EntryAnswer{"maintenance", true, 200, "-9999", 99},
                                         EntryAnswer{"no connection", false, -1, "", 98},
                                         EntryAnswer{"server error", false, 500, "1", 98}));

class EventEntryTest : public StoreFixture {};

TEST_F(EventEntryTest, BodyNamesTheOwnerAndTheCourseAndOnlyStoreWritesTheEntry) {
  EXPECT_FALSE(Settings::get(SettingsKeys::isEntry));
  // Intermediate is sent as 2, the same number fromNumber reads, and the token is handed over only
  // when the text is made.
  EXPECT_EQ(EventEntry::body(12345, Course::Intermediate).text("tok"), "&ownerNo=12345&eventRank=2&token=tok");
  // Storing sets the entry flag and the course number together. EventState needs both, since a
  // course without an entry follows nobody.
  EventEntry::store(Course::Beginner);
  EXPECT_TRUE(Settings::get(SettingsKeys::isEntry));
  EXPECT_EQ(Settings::get(SettingsKeys::eventRank), 3);
}

}  // namespace
