/*
 * Runs once per language: the fixture points the asset root at the real resources, rebuilds the
 * master tables and copies the breeds into a map. The tests then check that map, or call the same
 * Util queries that purchases and hunts draw from, so a rule is tested on the lists and not just
 * on the raw columns. Several breed numbers have fixed roles, such as 1 to 5, 50 and 900 to 904,
 * and renumbering the data breaks them. The last test rebuilds in the other language to compare
 * the numbers of both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "StoreFixture.h"
#include "engine/base/FileUtils.h"
#include "store/Util.h"

// Loads the data files as shipped, through the game's own import, and checks
// what the game's rules rely on. A data edit that breaks a rule fails here.
namespace {

constexpr int kEnglish = 1;
const std::vector<std::string> kHuntGrounds = {"1n", "2n", "3n", "1r", "2r", "3r"};
const std::set<int> kYoungBases = {700, 704, 708, 712, 716};

bool contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Takes the first number of a range: 700-701 gives 700, and a plain 704 gives 704.
int youngBase(const BreedRow& breed) { return Util::leadingInt(Util::split(breed.no_young, '-').at(0)); }

// Every list a purchase or a hunt can draw from, whatever the flags: classes 1
// to 5 by rarity, class 6 by hunting ground.
std::vector<std::vector<int>> everyDrawList() {
  // Each of the 5 classes adds 6 lists and each of the 6 grounds adds 4, so 54 lists come back.
  // Some may be empty or overlap.
  std::vector<std::vector<int>> lists;
  for (int rare = 1; rare <= 5; ++rare)
    for (const bool a : {false, true}) {
      lists.push_back(Util::getAboutAllNo(rare, a));
      for (const bool b : {false, true}) lists.push_back(Util::getAboutSelectNo(rare, a, b));
    }
  for (const std::string& ground : kHuntGrounds)
    for (const bool a : {false, true})
      for (const bool b : {false, true}) lists.push_back(Util::getAboutHuntRarePigNo(ground, a, b));
  return lists;
}

class ShippedData : public StoreFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // The root has to be set before the rebuild, which reads the files from it, and the map can be
    // filled only after the rebuild.
    eng::FileUtils::shared().setAssetRoot(HOG_RESOURCES_DIR);
    Util::rebuildMasterData(language());
    for (const BreedRow& breed : Util::getAboutAllData()) breeds_[breed.pNo] = breed;
  }
  int language() const { return GetParam(); }
  bool japanese() const { return Util::isJapanese(language()); }
  // Throws when the number is missing, so a removed breed fails the test instead of being compared
  // as an empty row.
  const BreedRow& breed(int pNo) const { return breeds_.at(pNo); }

  // A snapshot from SetUp, keyed by pNo; a later rebuild does not change it.
  std::map<int, BreedRow> breeds_;
};

TEST_P(ShippedData, EightyTwoBreedsInFileOrder) {
  // 1 to 78 without a gap, then four special numbers, make 82. Comparing whole vectors checks the
  // order as well as the members.
  std::vector<int> expected;
  for (int n = 1; n <= 78; ++n) expected.push_back(n);
  for (const int n : {900, 901, 903, 904}) expected.push_back(n);
  EXPECT_EQ(Util::getAboutAllNoForCheck(), expected);
}

TEST_P(ShippedData, EveryBreedCanGrowAndItsMealsFitItsLife) {
  for (const auto& [pNo, b] : breeds_) {
    SCOPED_TRACE("breed " + std::to_string(pNo));
    EXPECT_TRUE(kYoungBases.count(youngBase(b))) << b.no_young;
    EXPECT_GE(b.lifeSpan, 1);
    // Zero is a legal rarity: breeds 900 and 901 have it, which keeps them out of classes 1 to 5.
    EXPECT_GE(b.rare, 0);
    EXPECT_LE(b.rare, 5);
    EXPECT_GT(b.maxPrice, 0);
    EXPECT_LE(b.minPrice, b.maxPrice);
    // A meal time of 0 is allowed, so the division below uses at least 1. With a life span of 24,
    // a meal time of 2 leaves room for 12 meals, and a meal time of 0 for 24.
    EXPECT_GE(b.eatable_time, 0);
    // A pig is hungry again one meal time after eating, so this many meals fit.
    EXPECT_LE(b.food, b.lifeSpan / std::max(b.eatable_time, 1));
    EXPECT_FALSE(b.name.empty());
    EXPECT_FALSE(b.arrival_comment.empty());
    EXPECT_FALSE(b.zukan_comment.empty());
  }
}

TEST_P(ShippedData, PlainBreedsOneToFiveAreTheFallbacksOfTheFiveFamilies) {
  // Here the order matters, unlike in kYoungBases: breed 1 belongs to 700, breed 2 to 704, and so
  // on up to breed 5 and 716.
  const int bases[] = {700, 704, 708, 712, 716};
  for (int pNo = 1; pNo <= 5; ++pNo) {
    SCOPED_TRACE("breed " + std::to_string(pNo));
    EXPECT_EQ(youngBase(breed(pNo)), bases[pNo - 1]);
    EXPECT_EQ(breed(pNo).eatable, "");  // eats anything and always stays itself
    EXPECT_EQ(breed(pNo).food, 0);
    EXPECT_EQ(breed(pNo).isExer, 0);
  }
}

TEST_P(ShippedData, SpecialBreedsFitTheirRules) {
  // 7 falls back to 8, 44 to 29, 903 to 904: each pair shares its piglet look.
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{7, 8}, {44, 29}, {903, 904}})
    EXPECT_EQ(youngBase(breed(from)), youngBase(breed(to))) << from << " -> " << to;
  // The heavy one gives way to breed 2 when light, which is also its own family's plain breed.
  EXPECT_EQ(youngBase(breed(50)), youngBase(breed(2)));
  EXPECT_GT(breed(50).maxPrice, breed(2).maxPrice);
  EXPECT_GT(breed(903).maxPrice, breed(904).maxPrice);
  // The old and the sick pig are never drawn and carry no stars.
  EXPECT_EQ(breed(900).rare, 0);
  EXPECT_EQ(breed(901).rare, 0);
}

// The breeds that need a stored weight of 40 at adulthood (7, 50, 903) can get
// there: the meals that fit the life span, at the average gain of the best food
// they accept, from the lightest piglet.
TEST_P(ShippedData, HeavyBreedsCanReachTheirWeight) {
  // Index 0 is a filler so that the food kind itself is the index.
  const double averageGain[] = {0, 0.7, 0.7, 0.7, 1.6, 1.6, 1.6, 2.0, 2.4};  // by food kind
  for (const int pNo : {7, 50, 903}) {
    const BreedRow& b = breed(pNo);
    double best = 0;
    // An empty food list accepts every kind, so such a breed gets 2.4. Searching the list for one
    // digit works only because the kinds stay between 1 and 8; a kind 10 would also match a search
    // for 1.
    for (int kind = 1; kind <= 8; ++kind)
      if (b.eatable.empty() || b.eatable.find(std::to_string(kind)) != std::string::npos)
        best = std::max(best, averageGain[kind]);
    const int meals = b.lifeSpan / std::max(b.eatable_time, 1);
    // The 1 is the lightest piglet's weight. At 2.4 per meal, 16 meals end at 39.4 and fail, while
    // 17 end at 41.8 and pass.
    EXPECT_GE(1 + meals * best, 40.0) << "breed " << pNo;
  }
}

TEST_P(ShippedData, EveryPurchaseClassHasCandidatesWithAndWithoutGrazing) {
  for (int rare = 1; rare <= 5; ++rare) {
    SCOPED_TRACE("class " + std::to_string(rare));
    const std::vector<int> plain = Util::getAboutAllNo(rare, false);
    const std::vector<int> withGrazing = Util::getAboutAllNo(rare, true);
    EXPECT_FALSE(plain.empty());
    EXPECT_GT(withGrazing.size(), plain.size());  // some breeds of the class need grazing
  }
}

TEST_P(ShippedData, EveryForestAndPlainClassHasCandidatesForEveryFlag) {
  // All 20 combinations are asked for, since a single empty list would leave that purchase nothing
  // to draw.
  for (int rare = 1; rare <= 5; ++rare)
    for (const bool forest : {false, true})
      for (const bool grazing : {false, true})
        EXPECT_FALSE(Util::getAboutSelectNo(rare, forest, grazing).empty())
            << "class " << rare << " forest " << forest << " grazing " << grazing;
}

TEST_P(ShippedData, EveryHuntingGroundHasItsOwnBreedsThatNeedNoGrazing) {
  for (const std::string& ground : kHuntGrounds) {
    const std::vector<int> found = Util::getAboutHuntRarePigNo(ground, false, false);
    EXPECT_FALSE(found.empty()) << ground;
    for (const int pNo : found) EXPECT_EQ(breed(pNo).isExer, 0) << pNo;
  }
}

TEST_P(ShippedData, OnlyTheCompletedBookBrings903AndNothingDraws900_901_904) {
  // One ground offering 903 is enough, so the result is gathered over the loop, while its absence
  // without the third flag must hold at each ground.
  bool offered = false;
  for (const std::string& ground : kHuntGrounds) {
    offered = offered || contains(Util::getAboutHuntRarePigNo(ground, true, true), 903);
    EXPECT_FALSE(contains(Util::getAboutHuntRarePigNo(ground, true, false), 903)) << ground;
  }
  EXPECT_TRUE(offered);
  for (const std::vector<int>& list : everyDrawList()) {
    for (const int never : {900, 901, 904}) EXPECT_FALSE(contains(list, never)) << never;
  }
  // A hunt may draw 903, so it cannot join the numbers refused in the loop above; the purchase
  // lists are checked for it separately.
  for (int rare = 1; rare <= 5; ++rare) {
    EXPECT_FALSE(contains(Util::getAboutAllNo(rare, true), 903));
    EXPECT_FALSE(contains(Util::getAboutSelectNo(rare, true, true), 903));
    EXPECT_FALSE(contains(Util::getAboutSelectNo(rare, false, true), 903));
  }
}

TEST_P(ShippedData, FoodListsNameTheEightKindsOnce) {
  for (const auto& [pNo, b] : breeds_) {
    // Breeds 1 to 5 have an empty food list, and they pass only because split returns no parts for
    // an empty string. One empty part would fail the range check below.
    const std::vector<std::string> kinds = Util::split(b.eatable, ' ');
    const std::set<std::string> distinct(kinds.begin(), kinds.end());
    EXPECT_EQ(distinct.size(), kinds.size()) << pNo << ": " << b.eatable;
    for (const std::string& kind : kinds) {
      const int k = Util::leadingInt(kind);
      // Turning the number back into text catches spellings that leadingInt would let through: 03
      // reads as 3, but 3 is not the same text as 03.
      EXPECT_TRUE(k >= 1 && k <= 8 && std::to_string(k) == kind) << pNo << ": " << b.eatable;
    }
  }
}

TEST_P(ShippedData, TextsHaveTheShapesTheirPopupsShow) {
  for (const auto& [pNo, b] : breeds_) {
    SCOPED_TRACE("breed " + std::to_string(pNo));
    // A slash marks a line break, so a name may take two lines, neither of them empty.
    if (b.name.find('/') != std::string::npos) {
      const std::vector<std::string> lines = Util::split(b.name, '/');
      EXPECT_EQ(lines.size(), 2u);
      for (const std::string& line : lines) EXPECT_FALSE(line.empty());
    }
    if (japanese()) {
      const size_t parts = Util::split(b.zukan_comment, '/').size();
      EXPECT_TRUE(parts >= 1 && parts <= 4) << b.zukan_comment;
      std::string arrival = b.arrival_comment;
      // The text must be free of slashes first, because the loop below turns each full stop into
      // one and then counts the lines.
      EXPECT_EQ(arrival.find('/'), std::string::npos);
      // The full stop takes several bytes in UTF-8, so its whole length is replaced; replacing one
      // byte would leave a broken character. Each pass removes one full stop, so the loop ends.
      for (size_t at = arrival.find("。"); at != std::string::npos; at = arrival.find("。"))
        arrival.replace(at, std::string("。").size(), "/");
      const size_t lines = Util::split(arrival, '/').size();
      EXPECT_TRUE(lines == 1 || lines == 2) << b.arrival_comment;
    } else {
      EXPECT_EQ(b.zukan_comment.find('/'), std::string::npos);
      EXPECT_EQ(b.name.find('/'), std::string::npos);
    }
  }
}

TEST_P(ShippedData, EightFoodsAffordableFromTheStartingBalance) {
  int allEight = 0;
  for (int kind = 1; kind <= 8; ++kind) {
    const std::optional<FoodKindRow> food = Util::getFoodAbout(kind);
    // Stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(food.has_value()) << kind;
    EXPECT_FALSE(food->name.empty());
    EXPECT_GT(food->price, 0);
    allEight += food->price;
    if (japanese()) {
      EXPECT_EQ(Util::split(food->about, '/').size(), 3u) << food->about;
    } else {
      EXPECT_EQ(food->about.find('/'), std::string::npos) << food->about;
    }
  }
  EXPECT_FALSE(Util::getFoodAbout(9).has_value());
  // A piglet of the cheapest rank and one meal of every kind fit in the first 3000 points.
  EXPECT_LE(100 + allEight, 3000);
}

TEST_P(ShippedData, TwelveShopItemsInItemNumberOrder) {
  const std::vector<ItemKindRow> items = Util::getItemAllAbout();
  ASSERT_EQ(items.size(), 12u);
  for (const ItemKindRow& item : items) {
    EXPECT_FALSE(item.name.empty());
    EXPECT_GT(item.price, 0);
    if (japanese()) {
      EXPECT_EQ(Util::split(item.about, '/').size(), 3u) << item.about;
    } else {
      EXPECT_EQ(item.about.find('/'), std::string::npos) << item.about;
    }
  }
  // Positions start at 0, so this compares the ninth item with the eighth.
  EXPECT_GT(items[8].price, items[7].price);  // the second expansion costs more than the first
}

TEST_P(ShippedData, TenGuidePagesAndATutorialLineForEveryStep) {
  const std::vector<GuideRow> pages = Util::getGameAllAbout();
  ASSERT_EQ(pages.size(), 10u);
  for (const GuideRow& page : pages) {
    EXPECT_FALSE(page.name.empty());
    EXPECT_FALSE(page.about.empty());
    if (!japanese()) {
      EXPECT_EQ(page.about.find('/'), std::string::npos);
    }
  }
  for (int step = 0; step <= 21; ++step) {
    // The text is returned just as it stands in the file, so a tutorial file saved with carriage
    // returns would fail here. A missing line reads as empty, so the check above also proves that
    // all 22 steps, 0 to 21, have one.
    const std::string text = Util::getTutorialText(step, language());
    EXPECT_FALSE(text.empty()) << step;
    EXPECT_EQ(text.find('\r'), std::string::npos) << step;
  }
}

TEST_P(ShippedData, BothLanguagesShareEveryNumber) {
  // Walks the numbers in breeds_ but queries the live table, so the same call after the rebuild
  // reads the other language's places for the same breeds.
  const auto arrivalPlaces = [this] {
    std::map<int, std::string> places;
    for (const auto& [pNo, b] : breeds_)
      places[pNo] = sqlScalar("SELECT arrival_place FROM pig_about WHERE pNo = " + std::to_string(pNo));
    return places;
  };
  // Both copies must be taken before the rebuild, which replaces the tables they came from.
  const std::map<int, BreedRow> here = breeds_;
  const std::map<int, std::string> placesHere = arrivalPlaces();
  Util::rebuildMasterData(japanese() ? kEnglish : Util::kLanguageJapanese);
  const std::vector<BreedRow> other = Util::getAboutAllData();
  ASSERT_EQ(other.size(), here.size());
  for (const BreedRow& b : other) {
    const BreedRow& mine = here.at(b.pNo);
    // Names and comments are left out because they differ by language; the columns tied here must
    // match exactly.
    EXPECT_EQ(std::tie(b.eatable, b.eatable_time, b.food, b.food_comp, b.isExer, b.rare, b.maxPrice, b.minPrice,
                       b.no_young, b.lifeSpan),
              std::tie(mine.eatable, mine.eatable_time, mine.food, mine.food_comp, mine.isExer, mine.rare,
                       mine.maxPrice, mine.minPrice, mine.no_young, mine.lifeSpan))
        << b.pNo;
  }
  EXPECT_EQ(arrivalPlaces(), placesHere);
  for (int kind = 1; kind <= 8; ++kind) EXPECT_TRUE(Util::getFoodAbout(kind).has_value());
  EXPECT_EQ(Util::getItemAllAbout().size(), 12u);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedData, ::testing::Values(Util::kLanguageJapanese, kEnglish),
                         [](const auto& info) { return Util::isJapanese(info.param) ? "Japanese" : "English"; });

}  // namespace
