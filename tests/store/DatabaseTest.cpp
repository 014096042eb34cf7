/*
 * Tests the game's database layer from outside: a test writes through the Util functions, then
 * reads back through others, through plain SQL or through the log text. The Database fixture
 * switches to virtual time before it creates the tables, so time stamps can be compared exactly.
 * FirstStart, DatabaseSchema and NoDatabase begin without tables, to watch the first start itself
 * or reads that come before it. The last tests share one list of reads that must come back empty
 * when the database is damaged, blocked or not yet set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "StoreFixture.h"
#include "engine/base/DeviceClock.h"
#include "store/Util.h"

namespace {

int countOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

std::vector<int> numbersOf(const std::vector<PigRow>& pigs) {
  std::vector<int> numbers;
  for (const PigRow& pig : pigs) numbers.push_back(pig.no);
  return numbers;
}

// A breed line as the file holds it: number, name, eatable, food_comp, food,
// eatable_time, isExer, arrival comment, rare, zukan comment, max, min, no_young,
// lifeSpan, arrival place.
std::vector<std::string> breedLine(int pNo, const std::string& eatable, int isExer, int rare,
                                   const std::string& place = "") {
  std::vector<std::string> fields = {std::to_string(pNo),
                                     "Breed " + std::to_string(pNo),
                                     eatable,
                                     "1",
                                     "3",
                                     "2",
                                     std::to_string(isExer),
                                     "hello",
                                     std::to_string(rare),
                                     "about",
                                     "900",
                                     "300",
                                     "704-705",
                                     "24"};
  // Without a place the line ends after 14 fields instead of carrying an empty fifteenth. Such a
  // breed counts as one for purchase, not for the hunt.
  if (!place.empty()) fields.push_back(place);
  return fields;
}

class Database : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Must come before init_app, so that the stamps a test compares all come from the virtual
    // clock.
    eng::DeviceClock::useVirtualTime(1'780'000'000.0);
    Util::init_app();
  }
  void TearDown() override {
    eng::DeviceClock::useRealTime();
    StoreFixture::TearDown();
  }
  // Inserts a pig the way the center does and returns its number.
  static int addPig(int bType = 1, int weight = 5) {
    const std::string arrival = Util::nowDateStr();
    Util::regData(arrival, bType, 700, 0, weight, 1);
    // getPigNo gives the highest number for an arrival text, so this finds the new pig even when
    // several are added in the same second.
    return Util::getPigNo(arrival);
  }
  static void advance(double seconds) { eng::DeviceClock::advance(seconds); }
};

using FirstStart = StoreFixture;

TEST_F(FirstStart, DropsFailAndCreatesSucceed) {
  Util::init_app();
  // On an empty store the drops of the four master tables find nothing and fail, while the creates
  // of four master and four player tables succeed.
  EXPECT_EQ(countOf(logText(), "cannot make table"), 4);
  EXPECT_EQ(countOf(logText(), "create table done!"), 8);
}

struct TableCase {
  const char* table;
  const char* columns;
};

class DatabaseSchema : public StoreFixture, public ::testing::WithParamInterface<TableCase> {};

TEST_P(DatabaseSchema, ColumnsHaveTheirNamesOrderAndDeclaredTypes) {
  Util::init_app();
  // Joins the columns into one text in table order, so a renamed, moved or retyped column changes
  // the result. Types are put in lower case first, so their case in the schema does not matter.
  const std::string sql =
      std::string("SELECT group_concat(name || ' ' || lower(type), ', ') FROM pragma_table_info('") + GetParam().table +
      "')";
  EXPECT_EQ(sqlScalar(sql), GetParam().columns);
  EXPECT_EQ(sqlScalar(std::string("SELECT pk FROM pragma_table_info('") + GetParam().table + "') WHERE name = 'no'"),
            "1");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DatabaseSchema,
    ::testing::Values(
        TableCase{"pig_data",
                  "no integer, date date, arrival datetime, shipment datetime, lastEat datetime, bType integer, "
                  "nType integer, age integer, weight integer, food text, isExer integer, status integer, "
                  "price integer, isAlive integer, place integer, placeIn datetime"},
        TableCase{"pig_about",
                  "no integer, pNo integer, date date, name text, uptime datetime, eatable text, "
                  "eatable_time integer, food integer, food_comp integer, isExer integer, arrival_comment text, "
                  "zukan_comment text, rare integer, maxPrice integer, minPrice integer, no_young text, "
                  "lifeSpan integer, arrival_place text"},
        TableCase{"food_about", "no integer, date date, name text, about text, price integer"},
        TableCase{"item_about", "no integer, date date, name text, about text, price integer"},
        TableCase{"game_about", "no integer, date date, name text, about text"},
        TableCase{"food_data", "no integer, date datetime, type integer, pos_x integer, pos_y integer"},
        TableCase{"unchi_data", "no integer, date datetime, oya integer, pos_x integer, pos_y integer"},
        TableCase{"item_data", "no integer, date date, itemNo integer, useDate datetime, isUse integer"}),
    [](const auto& info) { return std::string(info.param.table); });

TEST_F(Database, RebuildEmptiesMasterTablesAndKeepsPlayerTables) {
  const int pig = addPig();
  Util::regAboutData(breedLine(1, "", 0, 1));
  Util::regFoodData({"1", "Corn", "10", "about"});
  Util::regFoodPosiData(1, 100, 200);
  // Without this the eight creates from SetUp would be counted too, giving 20 instead of 12.
  clearLog();
  Util::init_app();
  EXPECT_EQ(countOf(logText(), "create table done!"), 12);  // four drops, eight creates
  EXPECT_TRUE(Util::getAboutAllData().empty());
  EXPECT_FALSE(Util::getFoodAbout(1).has_value());
  EXPECT_TRUE(Util::getPigData(pig).has_value());
  EXPECT_EQ(Util::getAllFoodPosiData().size(), 1u);
  // Dropping a table resets its counter: the first food kind is number 1 again.
  Util::regFoodData({"1", "Corn", "10", "about"});
  EXPECT_EQ(Util::getFoodAbout(1)->name, "Corn");
}

TEST_F(Database, NewPigReadsNullColumnsAsEmptyAndZero) {
  const int no = addPig(3, 7);
  const std::optional<PigRow> pig = Util::getPigData(no);
  ASSERT_TRUE(pig.has_value());
  EXPECT_EQ(pig->arrival, Util::nowDateStr());
  EXPECT_EQ(pig->bType, 3);
  EXPECT_EQ(pig->nType, 700);
  EXPECT_EQ(pig->weight, 7);
  EXPECT_EQ(pig->isAlive, 1);
  // regData fills only some of the columns. The rest are NULL in the table and come back as empty
  // text or zero, so a caller cannot tell an unset value from a stored 0.
  EXPECT_EQ(pig->date, "");
  EXPECT_EQ(pig->shipment, "");
  EXPECT_EQ(pig->lastEat, "");
  EXPECT_EQ(pig->food, "");
  EXPECT_EQ(pig->isExer, 0);
  EXPECT_EQ(pig->status, 0);
  EXPECT_EQ(pig->price, 0);
  EXPECT_NE(logText().find("insert new pig => 3"), std::string::npos);
}

TEST_F(Database, TwoPigsWithTheSameArrivalTextGiveTheHigherNumber) {
  const std::string arrival = Util::nowDateStr();
  Util::regData(arrival, 1, 700, 0, 3, 1);
  Util::regData(arrival, 2, 704, 0, 4, 1);
  const int no = Util::getPigNo(arrival);
  EXPECT_EQ(Util::getPigData(no)->bType, 2);
  // Zero means that no pig has this arrival text, so callers must not take it for a pig number.
  EXPECT_EQ(Util::getPigNo("2001-01-01 00:00:00"), 0);
  EXPECT_FALSE(Util::getPigData(no + 1).has_value());
}

TEST_F(Database, ValuesAreStoredAsTextNeverAsSql) {
  // Spliced into a statement, this text would close the string and drop the table. Finding the pig
  // by the same text shows that it is both stored and looked up as a plain value.
  const std::string arrival = "x'); DROP TABLE pig_data; --";
  Util::regData(arrival, 1, 700, 0, 3, 1);
  const int no = Util::getPigNo(arrival);
  ASSERT_GT(no, 0);
  Util::eatPigFood(no, 4, "1' OR '1'='1");
  EXPECT_EQ(Util::getPigData(no)->food, "1' OR '1'='1");
  EXPECT_EQ(Util::getAllPigData(true, 5).size(), 1u);
}

TEST_F(Database, LivingPigsBySelectionAndShippedPigsNewestFirst) {
  const int pen1 = addPig();
  const int field = addPig();
  const int pen2 = addPig();
  const int shippedFirst = addPig();
  const int shippedLast = addPig();
  Util::changePigPlace(field, true);
  Util::shipmentPig(shippedFirst, 100);
  // Stamps hold whole seconds, so the two shipments need different times for newest first to be
  // decided.
  advance(5);
  Util::shipmentPig(shippedLast, 200);

  // Kind 0 lists living pigs outside the field, 1 those in it and 5 both; the other kinds tried
  // give nothing. For shipped pigs the kind makes no difference here, as 0 and 7 return the same
  // list.
  EXPECT_EQ(numbersOf(Util::getAllPigData(true, 0)), (std::vector<int>{pen1, pen2}));
  EXPECT_EQ(numbersOf(Util::getAllPigData(true, 1)), (std::vector<int>{field}));
  EXPECT_EQ(numbersOf(Util::getAllPigData(true, 5)), (std::vector<int>{pen1, field, pen2}));
  for (const int kind : {2, 3, 4, 6, -1}) EXPECT_TRUE(Util::getAllPigData(true, kind).empty()) << kind;
  EXPECT_EQ(numbersOf(Util::getAllPigData(false, 0)), (std::vector<int>{shippedLast, shippedFirst}));
  EXPECT_EQ(numbersOf(Util::getAllPigData(false, 7)), (std::vector<int>{shippedLast, shippedFirst}));

  const std::vector<PigRow> inField = Util::getAllPigData(true, 1);
  EXPECT_EQ(inField[0].place, 1);
  // The move happened before the clock went forward 5 seconds, so its stamp lies 5 seconds back.
  EXPECT_EQ(inField[0].placeIn, Util::formatDate(eng::DeviceClock::nowWhole() - 5, false));
  Util::changePigPlace(field, false);
  const std::vector<PigRow> back = Util::getAllPigData(true, 0);
  EXPECT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].placeIn, "");
}

TEST_F(Database, PricedAndAllShipmentTypes) {
  Util::shipmentPig(addPig(5), 300);
  Util::shipmentPig(addPig(3), 0);  // left without payment
  Util::shipmentPig(addPig(5), 800);
  Util::shipmentPig(addPig(2), 150);
  addPig(9);  // still alive

  // With true the list includes types that left without payment; with false type 3, shipped for 0,
  // drops out. Type 5 was shipped twice but is listed once. Only the first list is sorted before
  // comparing, so the second must already arrive as 2, 5.
  std::vector<int> all = Util::getPigAllShipmentType(true);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(Util::getPigAllShipmentType(false), (std::vector<int>{2, 5}));
  // Counts shipped pigs and does not add up prices: two pigs of type 5 give 2, not 1100. Type 9
  // has only a living pig and gives 0.
  EXPECT_EQ(Util::getPigShipmentSum(5), 2);
  EXPECT_EQ(Util::getPigShipmentSum(3), 1);
  EXPECT_EQ(Util::getPigMaxPrice(5), 800);
  EXPECT_EQ(Util::getPigMaxPrice(3), 0);
  EXPECT_EQ(Util::getPigShipmentSum(9), 0);
  EXPECT_EQ(Util::getPigMaxPrice(9), 0);
}

TEST_F(Database, PigChangesStampTheirTimes) {
  const int no = addPig(1, 5);
  advance(60);
  Util::eatPigFood(no, 6, "3");
  // Kept before the clock moves on, to show that the changes after the meal stamp date and leave
  // lastEat alone.
  const std::string mealTime = Util::nowDateStr();
  advance(60);
  Util::changePigAge(no, 1, 701);
  Util::changePigStatus(no);
  Util::changePigIsExer(no);
  const std::optional<PigRow> pig = Util::getPigData(no);
  EXPECT_EQ(pig->lastEat, mealTime);
  EXPECT_EQ(pig->date, Util::nowDateStr());
  EXPECT_EQ(pig->weight, 6);
  EXPECT_EQ(pig->food, "3");
  EXPECT_EQ(pig->nType, 701);
  EXPECT_EQ(pig->status, 1);
  EXPECT_EQ(pig->isExer, 1);
  Util::changePigWeight(no, 186);
  EXPECT_EQ(Util::getPigData(no)->weight, 186);
  Util::shipmentPig(no, 1234);
  EXPECT_EQ(Util::getPigData(no)->shipment, Util::nowDateStr());
  EXPECT_EQ(Util::getPigData(no)->isAlive, 0);
}

TEST_F(Database, BreedColumnsFollowTheFileLayout) {
  // The file puts food_comp and food before eatable_time, and rare before zukan_comment, unlike
  // the table. The values 4, 6 and 2 differ, so an insert that followed the table's order would
  // show up in the checks below.
  Util::regAboutData(
      {"7", "Duke/of Bacon", "3 5", "4", "6", "2", "1", "Hi!", "3", "a/b/c", "1500", "700", "712-713-714", "48", "2r"});
  const std::optional<BreedRow> breed = Util::getAbout(7);
  ASSERT_TRUE(breed.has_value());
  EXPECT_EQ(breed->name, "Duke/of Bacon");
  EXPECT_EQ(breed->eatable, "3 5");
  EXPECT_EQ(breed->food_comp, 4);
  EXPECT_EQ(breed->food, 6);
  EXPECT_EQ(breed->eatable_time, 2);
  EXPECT_EQ(breed->isExer, 1);
  EXPECT_EQ(breed->arrival_comment, "Hi!");
  EXPECT_EQ(breed->rare, 3);
  EXPECT_EQ(breed->zukan_comment, "a/b/c");
  EXPECT_EQ(breed->maxPrice, 1500);
  EXPECT_EQ(breed->minPrice, 700);
  EXPECT_EQ(breed->no_young, "712-713-714");
  EXPECT_EQ(breed->lifeSpan, 48);
  EXPECT_EQ(breed->pNo, 0);  // getAbout leaves the number out
  EXPECT_EQ(Util::getAboutAllData().at(0).pNo, 7);
  EXPECT_EQ(sqlScalar("SELECT arrival_place FROM pig_about WHERE pNo = 7"), "2r");
  EXPECT_NE(logText().find("insert best => 7"), std::string::npos);
  EXPECT_FALSE(Util::getAbout(8).has_value());
}

TEST_F(Database, BreedLinesWithoutANumberOrWithARepeatedOneInsertNothing) {
  // A heading, a number of zero and a line with no fields at all: none gives a usable breed
  // number, so they are turned down although their other fields are missing.
  Util::regAboutData({"pNo", "name"});
  Util::regAboutData({"0", "zero"});
  Util::regAboutData({});
  Util::regAboutData(breedLine(4, "", 0, 1));
  std::vector<std::string> again = breedLine(4, "", 0, 2);
  again[1] = "Impostor";
  Util::regAboutData(again);
  const std::vector<BreedRow> all = Util::getAboutAllData();
  ASSERT_EQ(all.size(), 1u);
  // The first line for a number wins; the repeat neither overwrites the name and rare class nor
  // adds a second row.
  EXPECT_EQ(all[0].name, "Breed 4");
  EXPECT_EQ(all[0].rare, 1);
  EXPECT_EQ(Util::getAboutAllNoForCheck(), (std::vector<int>{4}));
}

TEST_F(Database, ArrivalPlaceIsNullWhenNothingButCarriageReturnsRemain) {
  // Lines ending in carriage return and line feed can leave the carriage return on the last field.
  // Kept, it would give breed 1 a place and take it off the purchase lists below, so it is
  // stripped and an empty rest becomes NULL.
  Util::regAboutData(breedLine(1, "", 0, 1, "\r"));
  Util::regAboutData(breedLine(2, "", 0, 1));
  Util::regAboutData(breedLine(3, "", 0, 1, "3n\r"));
  EXPECT_EQ(sqlScalar("SELECT arrival_place FROM pig_about WHERE pNo = 1"), "NULL");
  EXPECT_EQ(sqlScalar("SELECT arrival_place FROM pig_about WHERE pNo = 2"), "NULL");
  EXPECT_EQ(sqlScalar("SELECT arrival_place FROM pig_about WHERE pNo = 3"), "3n");
  EXPECT_EQ(Util::getAboutAllNo(1, false), (std::vector<int>{1, 2}));
  EXPECT_EQ(Util::getAboutSelectNo(1, false, false), (std::vector<int>{1, 2}));
  EXPECT_EQ(Util::getAboutHuntRarePigNo("3n", false, false), (std::vector<int>{3}));
}

class BreedSelection : public Database {
 protected:
  void SetUp() override {
    // The tables must exist before the breeds go in. Breed 12 is entered before 10, so a result
    // sorted by number can be told from one in file order.
    Database::SetUp();
    // In file order: class 2 breeds with and without a food condition, with and
    // without grazing, hunt-only breeds, and the specials.
    Util::regAboutData(breedLine(12, "3", 0, 2));
    Util::regAboutData(breedLine(10, "", 0, 2));
    Util::regAboutData(breedLine(11, "", 1, 2));
    Util::regAboutData(breedLine(13, "1 4", 1, 2));
    Util::regAboutData(breedLine(14, "", 0, 3));
    Util::regAboutData(breedLine(20, "", 0, 2, "1n"));
    Util::regAboutData(breedLine(21, "2", 1, 2, "1n"));
    Util::regAboutData(breedLine(903, "", 0, 5, "1n"));
    Util::regAboutData(breedLine(904, "", 0, 5, "1n"));
  }
};

TEST_F(BreedSelection, PurchaseListsLeaveOutHuntBreedsAndGrazingUnlessAsked) {
  // The flag adds the grazing breeds 11 and 13. Breed 14 belongs to class 3, and 20 and 21 have a
  // hunting place, so none of them appears.
  EXPECT_EQ(Util::getAboutAllNo(2, false), (std::vector<int>{12, 10}));
  EXPECT_EQ(Util::getAboutAllNo(2, true), (std::vector<int>{12, 10, 11, 13}));
  EXPECT_EQ(Util::getAboutAllNo(4, true), (std::vector<int>{}));
  EXPECT_NE(logText().find("rere: 2 /aboutArr -> 2"), std::string::npos);
}

TEST_F(BreedSelection, FoodConditionSplitsForestFromPlain) {
  // True picks breeds with a filled eatable field and false those without; the last flag again
  // admits grazing breeds. With grazing, the two sides 12, 13 and 10, 11 together make up the
  // whole purchase list.
  EXPECT_EQ(Util::getAboutSelectNo(2, true, false), (std::vector<int>{12}));
  EXPECT_EQ(Util::getAboutSelectNo(2, true, true), (std::vector<int>{12, 13}));
  EXPECT_EQ(Util::getAboutSelectNo(2, false, false), (std::vector<int>{10}));
  EXPECT_EQ(Util::getAboutSelectNo(2, false, true), (std::vector<int>{10, 11}));
}

TEST_F(BreedSelection, HuntGroundsOfferSpecialsOnlyWhenAskedAndNever904) {
  // The second argument lets in grazing breeds, which adds 21, and the third lets in specials,
  // which adds 903. Breed 904 has the same place and class as 903 and is still left out.
  EXPECT_EQ(Util::getAboutHuntRarePigNo("1n", false, false), (std::vector<int>{20}));
  EXPECT_EQ(Util::getAboutHuntRarePigNo("1n", true, false), (std::vector<int>{20, 21}));
  EXPECT_EQ(Util::getAboutHuntRarePigNo("1n", true, true), (std::vector<int>{20, 21, 903}));
  EXPECT_EQ(Util::getAboutHuntRarePigNo("2n", true, true), (std::vector<int>{}));
}

TEST_F(Database, BoughtItemsOfOneNumberChangeTogether) {
  Util::regBuyItemData(5);
  Util::regBuyItemData(3);
  Util::regBuyItemData(3);
  // The 3 is an item number, not a row number, so both copies change. A change by row number would
  // reach just one of them.
  Util::changeBuyItemStatus(3, 0);
  std::vector<ItemRow> items = Util::getItemAllData();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].itemNo, 5);
  EXPECT_EQ(items[0].isUse, 1);
  EXPECT_EQ(items[0].useDate, Util::nowDateStr());
  EXPECT_EQ(items[1].isUse, 0);
  EXPECT_EQ(items[2].isUse, 0);
  Util::deleteBuyItemData(3);
  items = Util::getItemAllData();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].itemNo, 5);
}

TEST_F(Database, FoodAndDroppingsOnTheFarm) {
  Util::regFoodPosiData(4, 160, 240);
  Util::regFoodPosiData(8, 10, 20);
  std::vector<FoodRow> food = Util::getAllFoodPosiData();
  ASSERT_EQ(food.size(), 2u);
  // Updates and deletes go by the row number read back from the list, not by the food type.
  // Coordinates may be negative.
  Util::updateFoodPosiData(food[0].no, -5, 300);
  Util::deleFoodPosiData(food[1].no);
  food = Util::getAllFoodPosiData();
  ASSERT_EQ(food.size(), 1u);
  EXPECT_EQ(food[0].type, 4);
  EXPECT_EQ(food[0].pos_x, -5);
  EXPECT_EQ(food[0].pos_y, 300);
  EXPECT_EQ(food[0].date, Util::nowDateStr());

  Util::regUnchidData(2, 50, 60);
  Util::regUnchidData(3, 70, 80);
  std::vector<UnchiRow> droppings = Util::getAllUnchiData();
  ASSERT_EQ(droppings.size(), 2u);
  EXPECT_EQ(droppings[0].oya, 2);
  Util::deleUnchiData(droppings[0].no);
  droppings = Util::getAllUnchiData();
  ASSERT_EQ(droppings.size(), 1u);
  EXPECT_EQ(droppings[0].oya, 3);
  EXPECT_EQ(droppings[0].pos_x, 70);
}

TEST_F(Database, MasterReadsOfMissingRowsAreEmpty) {
  EXPECT_FALSE(Util::getFoodAbout(1).has_value());
  EXPECT_TRUE(Util::getItemAllAbout().empty());
  EXPECT_TRUE(Util::getGameAllAbout().empty());
  EXPECT_FALSE(Util::getAbout(1).has_value());
}

// Every read gives its empty result on a database that cannot be used.
void expectEverythingEmpty() {
  EXPECT_FALSE(Util::getPigData(1).has_value());
  EXPECT_TRUE(Util::getAllPigData(true, 5).empty());
  EXPECT_TRUE(Util::getAllPigData(false, 0).empty());
  EXPECT_EQ(Util::getPigNo("2026-01-01 00:00:00"), 0);
  EXPECT_EQ(Util::getPigShipmentSum(1), 0);
  EXPECT_EQ(Util::getPigMaxPrice(1), 0);
  EXPECT_TRUE(Util::getPigAllShipmentType(true).empty());
  EXPECT_TRUE(Util::getAboutAllData().empty());
  EXPECT_TRUE(Util::getAboutAllNo(1, true).empty());
  EXPECT_FALSE(Util::getFoodAbout(1).has_value());
  EXPECT_TRUE(Util::getAllFoodPosiData().empty());
  EXPECT_TRUE(Util::getAllUnchiData().empty());
  EXPECT_TRUE(Util::getItemAllData().empty());
}

TEST_F(Database, CorruptFileGivesEmptyResultsAndALogLine) {
  addPig();
  // The stream is a temporary that closes at the end of the statement, so the bytes are written
  // out before the first read. They do not match the SQLite header, which the library reports as
  // not a database.
  std::ofstream(Util::databasePath(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  // addPig has logged its own insert line, and without clearing the log the last check would find
  // that one.
  clearLog();
  expectEverythingEmpty();
  Util::regData(Util::nowDateStr(), 1, 700, 0, 1, 1);  // not written, not fatal
  Util::eatPigFood(1, 2, "1");
  EXPECT_NE(logText().find("database error: file is not a database"), std::string::npos);
  EXPECT_EQ(logText().find("insert new pig"), std::string::npos);
}

TEST_F(Database, UnopenableFileLogsCannotOpenDatabase) {
  std::filesystem::remove(Util::databasePath());
  std::filesystem::create_directory(Util::databasePath());  // a folder where the file should be
  clearLog();
  expectEverythingEmpty();
  Util::regFoodPosiData(1, 2, 3);
  EXPECT_NE(logText().find("cannot open database"), std::string::npos);
}

using NoDatabase = StoreFixture;

TEST_F(NoDatabase, ReadsBeforeTheFirstStartAreEmpty) {
  // init_app has not run, so the queries fail on missing tables and not on a damaged file; the log
  // line tells the two apart.
  expectEverythingEmpty();
  EXPECT_TRUE(Util::getGameAllAbout().empty());
  EXPECT_NE(logText().find("database error: no such table"), std::string::npos);
}

}  // namespace
