/*
 * Writes small CSV and text assets, imports them through Util and compares what the getters, a
 * direct SQL query and the log give back. The language argument picks the asset: Japanese reads
 * the bare file name, English the one ending in _en. Breed rows are keyed by the number in the
 * file, while foods and items are numbered by their place in it. Tutorial lines skip the tables
 * and come straight from the text file.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "store/Util.h"

namespace {

constexpr int kJapanese = Util::kLanguageJapanese;
constexpr int kEnglish = 1;

const std::string kBreedHeader =
    "pNo,name,eatable,food_comp,food,eatable_time,isExer,arrival,rare,zukan,max,min,"
    "no_young,lifeSpan,place\r\n";

class MasterDataImport : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Util::init_app();
  }
  // Tests read this column by SQL, and an empty place comes back as the text NULL.
  std::string arrivalPlace(int pNo) const {
    return sqlScalar("SELECT arrival_place FROM pig_about WHERE pNo = " + std::to_string(pNo));
  }
};

TEST_F(MasterDataImport, BreedFileWithCrLfLineEnds) {
  writeAsset("pig_kinds.csv", kBreedHeader +
                                  "1,白豚,,0,3,2,0,よろしく,1,ふつうの/豚,800,200,700-701,12,\r\n"
                                  "0,zero line,,0,0,0,0,,1,,0,0,700,1,\r\n" +
                                  kBreedHeader +
                                  "2,沼豚,3 5,0,4,2,0,どろどろ,2,沼/の/豚,900,300,704,24,3n\r\n"
                                  "1,duplicate,,0,0,0,0,,5,,0,0,700,1,\r\n"
                                  "\r\n");
  // The result counts lines after the first header, not rows stored: breed 1, the zero line, the
  // second header, breed 2, the duplicate and the blank line make 6. Only two of them become
  // breeds.
  EXPECT_EQ(Util::importMasterFile(Util::MasterFile::Breeds, kJapanese), 6);
  const std::vector<BreedRow> breeds = Util::getAboutAllData();
  ASSERT_EQ(breeds.size(), 2u);
  EXPECT_EQ(breeds[0].pNo, 1);
  EXPECT_EQ(breeds[0].name, "白豚");
  EXPECT_EQ(breeds[0].rare, 1);  // the duplicate line was refused
  EXPECT_EQ(breeds[1].pNo, 2);
  EXPECT_EQ(breeds[1].eatable, "3 5");
  // Both lines end in a carriage return right after the place, so these two checks also show that
  // it is cut from the last breed field.
  EXPECT_EQ(arrivalPlace(1), "NULL");
  EXPECT_EQ(arrivalPlace(2), "3n");
  EXPECT_NE(logText().find("in japanese"), std::string::npos);
}

TEST_F(MasterDataImport, CarriageReturnsStayInFieldsOtherThanTheLastBreedField) {
  writeAsset("food_kinds_en.csv", "no,name,price,about\r\n1,Corn,120pt,Sweet_crunchy\r\n2,Mud pie,free,Yum\r\n");
  writeAsset("about_game_en.csv", "no,name,about\r\n1,Basics,Feed your pigs\r\n");
  Util::importMasterFile(Util::MasterFile::FoodKinds, kEnglish);
  Util::importMasterFile(Util::MasterFile::Guide, kEnglish);
  EXPECT_EQ(Util::getFoodAbout(1)->about, "Sweet_crunchy\r");
  // A price is read from its leading digits: 120pt gives 120, and free, having none, gives 0.
  EXPECT_EQ(Util::getFoodAbout(1)->price, 120);
  EXPECT_EQ(Util::getFoodAbout(2)->price, 0);
  EXPECT_EQ(Util::getGameAllAbout().at(0).about, "Feed your pigs\r");
  EXPECT_NE(logText().find("in english"), std::string::npos);
}

TEST_F(MasterDataImport, KindNumbersFollowLinePositionAndShortLinesFillEmpty) {
  // Both lines carry the number 9, yet both rows are kept in file order, so that column cannot be
  // the key. The second line stops after the name; its missing price reads as 0 and its missing
  // text as empty.
  writeAsset("item_kinds.csv", "no,name,price,about\n9,ロボ,5000,掃除/します/よ\n9,換気扇\n");
  Util::importMasterFile(Util::MasterFile::ItemKinds, kJapanese);
  const std::vector<ItemKindRow> items = Util::getItemAllAbout();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, "ロボ");
  EXPECT_EQ(items[1].name, "換気扇");
  EXPECT_EQ(items[1].price, 0);
  EXPECT_EQ(items[1].about, "");
}

TEST_F(MasterDataImport, HeaderOnlyOrMissingFilesLeaveTablesEmpty) {
  writeAsset("food_kinds.csv", "no,name,price,about\n");
  EXPECT_EQ(Util::importMasterFile(Util::MasterFile::FoodKinds, kJapanese), 0);
  EXPECT_FALSE(Util::getFoodAbout(1).has_value());
  // No English breed file was written, so the count is 0 just as for a file with only a header.
  // Only the log line tells the two apart.
  EXPECT_EQ(Util::importMasterFile(Util::MasterFile::Breeds, kEnglish), 0);
  EXPECT_TRUE(Util::getAboutAllData().empty());
  EXPECT_NE(logText().find("cannot read data file pig_kinds_en.csv"), std::string::npos);
}

TEST_F(MasterDataImport, RebuildReplacesTheMasterTables) {
  writeAsset("pig_kinds_en.csv", kBreedHeader + "1,White,,0,3,2,0,Hi,1,Plain,800,200,700,12,\r\n");
  writeAsset("food_kinds_en.csv", "h\nx,Corn,10,a\n");
  Util::rebuildMasterData(kEnglish);
  // The second run must clear what the first one stored; afterwards there is still one breed and
  // no food 2.
  Util::rebuildMasterData(kEnglish);
  EXPECT_EQ(Util::getAboutAllData().size(), 1u);
  EXPECT_EQ(Util::getFoodAbout(1)->name, "Corn");
  EXPECT_FALSE(Util::getFoodAbout(2).has_value());
}

struct TutorialCase {
  const char* label;
  int index;
  std::string text;
};

class TutorialText : public StoreFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialText, ReturnsTheLineUnchanged) {
  // Lines are split at the newline alone, so the first keeps its carriage return. Index 2 is a
  // truly empty line, and indexes 4, 99 and -1 lie outside the file; all of them give an empty
  // string, so a caller cannot tell them apart.
  writeAsset("tutorial_en.txt", "Welcome/to the farm\r\nsecond\n\nfourth");
  EXPECT_EQ(Util::getTutorialText(GetParam().index, kEnglish), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Lines, TutorialText,
                         ::testing::Values(TutorialCase{"first", 0, "Welcome/to the farm\r"},
                                           TutorialCase{"second", 1, "second"}, TutorialCase{"empty", 2, ""},
                                           TutorialCase{"last_without_newline", 3, "fourth"},
                                           TutorialCase{"beyond", 4, ""}, TutorialCase{"far_beyond", 99, ""},
                                           TutorialCase{"negative", -1, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MasterDataImport, TutorialByLanguageAndMissingFile) {
  writeAsset("tutorial.txt", "ようこそ\n");
  EXPECT_EQ(Util::getTutorialText(0, kJapanese), "ようこそ");
  // Without an English file the result is empty; there is no fallback to the Japanese text.
  EXPECT_EQ(Util::getTutorialText(0, kEnglish), "");
}

}  // namespace
