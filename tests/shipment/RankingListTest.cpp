/*
 * Checks how a server answer, already split into fields, becomes a paged ranking, and which form
 * bodies ask for such rankings. The helpers build answers in the two layouts, and
 * RankingList::read turns them into a list or refuses them. The tests then read the current page's
 * lines, turn pages and compare ranks, colours and the opening page. Points and event answers
 * carry their ranks, while breed answers carry only weights and have their ranks worked out from
 * the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shipment/RankingList.h"
#include "store/Util.h"

namespace {

using Kind = RankingList::Kind;
using Mode = RankingList::Mode;
using Colour = RankingList::Colour;

// The helpers below number other owners from 100 up, so 42 can only be the player there.
constexpr int kMe = 42;

// An answer of `count` rank entries; entry k has owner 100 + k unless it is `meAt`.
std::vector<std::string> rankAnswer(int count, int meAt = -1) {
  // After the count come four fields per entry: owner, value, name, rank. Values fall from 9000
  // and ranks rise from 1, so entry 20 has value 8980 and rank 21. The default meAt of -1 matches
  // no entry.
  std::vector<std::string> fields{std::to_string(count)};
  for (int k = 0; k < count; ++k) {
    const int owner = k == meAt ? kMe : 100 + k;
    for (const std::string& f :
         {std::to_string(owner), std::to_string(9000 - k), "owner" + std::to_string(k), std::to_string(k + 1)})
      fields.push_back(f);
  }
  return fields;
}

// Breed entries have three fields, weight first, then owner and name, and no rank. The weights are
// written in the order given, so callers pass them heaviest first.
std::vector<std::string> breedAnswer(const std::vector<int>& weights, int meAt = -1) {
  std::vector<std::string> fields{std::to_string(weights.size())};
  for (size_t k = 0; k < weights.size(); ++k) {
    fields.push_back(std::to_string(weights[k]));
    fields.push_back(std::to_string(static_cast<int>(k) == meAt ? kMe : 100 + static_cast<int>(k)));
    fields.push_back("owner" + std::to_string(k));
  }
  return fields;
}

std::vector<int> ranksOf(const std::vector<RankingList::Line>& lines) {
  std::vector<int> out;
  for (const auto& l : lines) out.push_back(l.rank);
  return out;
}

TEST(BreedRanks, EqualWeightsShareARankAndTheNextLighterTakesItsPosition) {
  const auto list = RankingList::read(Kind::Breed, Mode::Top, breedAnswer({180, 175, 175, 170}), kMe);
  ASSERT_TRUE(list);
  // The two at 175 kg share rank 2; the 170 kg entry is fourth in the list and takes rank 4, not
  // 3.
  EXPECT_EQ(ranksOf(list->pageLines()), (std::vector<int>{1, 2, 2, 4}));
}

TEST(BreedRanks, FirstLineOfPageTwoTakesItsRankFromTheWalkOverTheWholeList) {
  // The 6th is heavier than the 7th, the 7th and 8th weigh the same.
  const auto list =
      RankingList::read(Kind::Breed, Mode::Top, breedAnswer({200, 199, 198, 197, 196, 195, 190, 190, 180}), kMe);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->pageCount(), 2);
  // Breed pages hold seven lines, against ten for the points ranking.
  EXPECT_EQ(list->pageLines().size(), 7u);
  ASSERT_TRUE(list->hasNext());
  // Turning changes the list's current page, so it is done on a copy of the const list.
  RankingList turned = *list;
  ASSERT_TRUE(turned.turn(1));
  // Page two starts with the 8th entry, which shares rank 7 with the last line of page one.
  // Counting from the page's own first line would lose that tie and give 8.
  EXPECT_EQ(ranksOf(turned.pageLines()), (std::vector<int>{7, 9}));
  EXPECT_FALSE(turned.hasNext());
}

TEST(BreedRanks, OwnLineRedOthersBlack) {
  const auto list = RankingList::read(Kind::Breed, Mode::Top, breedAnswer({180, 170}, 1), kMe);
  ASSERT_TRUE(list);
  const auto lines = list->pageLines();
  EXPECT_EQ(lines[0].colour, Colour::Black);
  EXPECT_EQ(lines[1].colour, Colour::Red);
  EXPECT_EQ(lines[1].value, 170);
  EXPECT_EQ(lines[1].name, "owner1");
}

// meAt counts entries from 0 and pages count from 1, so with ten lines a page the player is on
// page meAt / 10 + 1: entry 9 opens page 1, entry 10 page 2. An unlisted player opens page 1.
struct OpenCase {
  const char* what;
  int entries;
  int meAt;
  Mode mode;
  int pages;
  int opensOn;
};

class OpeningPage : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpeningPage, OwnPlaceOpensOnThePlayersPageTopOnPageOne) {
  const OpenCase& c = GetParam();
  const auto list = RankingList::read(Kind::Points, c.mode, rankAnswer(c.entries, c.meAt), kMe);
  ASSERT_TRUE(list) << c.what;
  EXPECT_EQ(list->pageCount(), c.pages) << c.what;
  EXPECT_EQ(list->page(), c.opensOn) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Lists, OpeningPage,
                         ::testing::Values(OpenCase{"player at entry 14", 25, 14, Mode::OwnPlace, 3, 2},
                                           OpenCase{"player at entry 20", 25, 20, Mode::OwnPlace, 3, 3},
                                           OpenCase{"player at entry 9", 25, 9, Mode::OwnPlace, 3, 1},
                                           OpenCase{"player at entry 10", 25, 10, Mode::OwnPlace, 3, 2},
                                           OpenCase{"player not listed", 25, -1, Mode::OwnPlace, 3, 1},
                                           OpenCase{"top mode", 25, 14, Mode::Top, 3, 1},
                                           OpenCase{"empty own place", 0, -1, Mode::OwnPlace, 0, 1}));

TEST(RankList, EmptyAnswerHasNoLinesAndNoArrows) {
  for (const Kind kind : {Kind::Points, Kind::Breed}) {
    // A count of 0 is a valid, empty answer, unlike an answer with no fields at all, which is
    // refused.
    auto list = RankingList::read(kind, Mode::OwnPlace, {"0"}, kMe);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->pageLines().empty());
    EXPECT_FALSE(list->hasNext());
    EXPECT_FALSE(list->hasPrevious());
    EXPECT_FALSE(list->turn(1));
    EXPECT_FALSE(list->turn(-1));
    // The page number stays 1 even though an empty list has no pages.
    EXPECT_EQ(list->page(), 1);
  }
}

TEST(RankList, PagesOfTenTurnWithinTheFirstAndLastPage) {
  auto list = RankingList::read(Kind::Points, Mode::Top, rankAnswer(25), kMe);
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->hasPrevious());
  // A refused turn returns false and leaves the page where it is; the two turns below still end on
  // page 3.
  EXPECT_FALSE(list->turn(-1));
  EXPECT_EQ(list->pageLines().size(), 10u);
  EXPECT_TRUE(list->turn(1));
  EXPECT_TRUE(list->turn(1));
  EXPECT_EQ(list->page(), 3);
  EXPECT_FALSE(list->hasNext());
  EXPECT_FALSE(list->turn(1));
  const auto last = list->pageLines();
  ASSERT_EQ(last.size(), 5u);
  EXPECT_EQ(last.front().rank, 21);
  EXPECT_EQ(last.front().value, 8980);
  EXPECT_EQ(last.back().name, "owner24");
}

// Nine entries fit on one page of ten, so pageLines gives all colours at once. Ranks 1 and 100 are
// blue, as are 200, 300 and 400, while 101, 199 and 250 are black.
TEST(RankList, EventCourseColoursPrizePlacesBlueAndThePlayerRedAboveAll) {
  // Ranks as the server gives them, one entry each.
  const std::vector<int> ranks{1, 100, 101, 199, 200, 250, 300, 400, 50};
  std::vector<std::string> fields{std::to_string(ranks.size())};
  for (size_t k = 0; k < ranks.size(); ++k) {
    // The last entry, rank 50, is the player's.
    const int owner = k + 1 == ranks.size() ? kMe : 100 + static_cast<int>(k);
    for (const std::string& f : {std::to_string(owner), std::string("10"), std::string("n"), std::to_string(ranks[k])})
      fields.push_back(f);
  }
  const auto event = RankingList::read(Kind::EventCourse, Mode::Top, fields, kMe);
  ASSERT_TRUE(event);
  std::vector<Colour> colours;
  for (const auto& l : event->pageLines()) colours.push_back(l.colour);
  EXPECT_EQ(colours, (std::vector<Colour>{Colour::Blue, Colour::Blue, Colour::Black, Colour::Black, Colour::Blue,
                                          Colour::Black, Colour::Blue, Colour::Blue, Colour::Red}));
  // The same ranks in a points ranking are all black but the player's.
  const auto points = RankingList::read(Kind::Points, Mode::Top, fields, kMe);
  ASSERT_TRUE(points);
  EXPECT_EQ(points->pageLines().front().colour, Colour::Black);
}

TEST(RankList, ShortOrBrokenAnswers) {
  // Promises three, holds two whole entries and a piece: the whole ones are kept.
  std::vector<std::string> shortAnswer = rankAnswer(2);
  shortAnswer[0] = "3";
  shortAnswer.push_back("7");
  const auto kept = RankingList::read(Kind::Points, Mode::Top, shortAnswer, kMe);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->entries().size(), 2u);

  // Unlike a short answer, an unusable number refuses the whole list: a missing, non-numeric or
  // negative count, an owner that is no number, or a weight with text behind its digits.
  EXPECT_FALSE(RankingList::read(Kind::Points, Mode::Top, {}, kMe));
  EXPECT_FALSE(RankingList::read(Kind::Points, Mode::Top, {"<html>"}, kMe));
  EXPECT_FALSE(RankingList::read(Kind::Points, Mode::Top, {"-1"}, kMe));
  EXPECT_FALSE(RankingList::read(Kind::Points, Mode::Top, {"1", "x", "10", "n", "1"}, kMe));
  EXPECT_FALSE(RankingList::read(Kind::Breed, Mode::Top, {"1", "170kg", "3", "n"}, kMe));
}

TEST(RankList, NamesMayHoldAnythingButCommas) {
  // The text is split at commas before reading, so a name with a comma would shift the fields
  // after it. Spaces, semicolons and quotes pass through unchanged.
  const std::string answer = "2,7,500,ぶた 太郎,1,8,400,x;y'z,2";
  const auto list = RankingList::read(Kind::Points, Mode::Top, Util::split(answer, ','), kMe);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->pageLines()[0].name, "ぶた 太郎");
  EXPECT_EQ(list->pageLines()[1].name, "x;y'z");
}

}  // namespace

#include "shipment/RankingRequest.h"

namespace {

struct BodyCase {
  const char* what;
  FormBody body;
  const char* text;
};

class RankingBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RankingBodies, EachRankingAsksWithItsOwnFieldsAndTheOwnerToken) {
  // The token is handed to each body, but the breed bodies leave it out of their text.
  EXPECT_EQ(GetParam().body.text("tok"), GetParam().text) << GetParam().what;
}

// Top mode sends owner=1 in place of the player's number. The rand field appears only when a
// number is passed, and a passed 0 is still sent as rand=0.
INSTANTIATE_TEST_SUITE_P(
    Requests, RankingBodies,
    ::testing::Values(
        BodyCase{"points, own place", RankingRequest::points(Mode::OwnPlace, kMe), "&selectRank=1&owner=42&token=tok"},
        BodyCase{"points, top", RankingRequest::points(Mode::Top, kMe), "&selectRank=1&owner=1&token=tok"},
        BodyCase{"points from the options", RankingRequest::points(Mode::Top, kMe, 7),
                 "&selectRank=1&owner=1&rand=7&token=tok"},
        BodyCase{"pigs shipped", RankingRequest::pigsShipped(Mode::OwnPlace, kMe, 0),
                 "&selectRank=3&owner=42&rand=0&token=tok"},
        BodyCase{"event course", RankingRequest::eventCourse(Mode::OwnPlace, kMe, 2, 9),
                 "&selectRank=4&owner=42&eventRank=2&rand=9&token=tok"},
        BodyCase{"breed", RankingRequest::breed(48), "&bType=48"},
        BodyCase{"breed from the options", RankingRequest::breed(48, 3), "&bType=48&rand=3"}));

}  // namespace
