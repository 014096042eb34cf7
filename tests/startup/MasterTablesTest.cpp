/*
 * Checks when the master tables are built again from the asset files and what such a rebuild
 * leaves alone. The rule is tested first as a plain function of stored version, stored country and
 * current country. The fixture tests then run refresh on real files, tables and settings; each
 * sets the version and country it starts from, and the breed names show which language's files
 * were read.
 */
#include "StartupFixture.h"
#include "engine/app/Application.h"
#include "server/MasterTables.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr int kJa = Util::kLanguageJapanese;
constexpr int kEn = eng::kLanguageEnglish;
constexpr int kNow = SettingsKeys::kMasterDataVersion;
constexpr int kBefore = kNow - 1;
// The version of the games installed before the breeds' life spans and the guide changed.
constexpr int kBeforeNewLifeSpans = 2;

// A storedCountry of 0 means that no country has been stored yet.
struct RuleCase {
  int versionKey;
  int storedCountry;
  int currentCountry;
  bool rebuild;
};

class RebuildRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RebuildRule, VersionOrLanguageChange) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(MasterTables::needsRebuild(c.versionKey, c.storedCountry, c.currentCountry), c.rebuild);
}

// With the current version only a stored country that differs asks for a rebuild, so 0 never does.
// Another version always does, be it missing, older or newer than this one.
INSTANTIATE_TEST_SUITE_P(Cases, RebuildRule,
                         ::testing::Values(RuleCase{kNow, 1, 1, false}, RuleCase{kNow, 0, 1, false},
                                           RuleCase{kNow, 0, 2, false}, RuleCase{kNow, 1, 2, true},
                                           RuleCase{kNow, 2, 1, true}, RuleCase{0, 1, 1, true},
                                           RuleCase{kBefore, 0, 2, true}, RuleCase{kBefore, 2, 2, true},
                                           RuleCase{kNow + 1, 2, 2, true}));

class MasterTablesRefresh : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    writeMasterData();
    Settings::set(SettingsKeys::ownerNo, 42);
  }
  static std::string breedName() {
    // An empty table gives "", so a missing import shows up as a wrong name and front() is never
    // called on nothing.
    const auto breeds = Util::getAboutAllData();
    return breeds.empty() ? "" : breeds.front().name;
  }
};

TEST_F(MasterTablesRefresh, SwitchingTheDeviceLanguageRebuildsFromTheOtherFiles) {
  Settings::set(SettingsKeys::version_key, kNow);
  Settings::set(SettingsKeys::countryNo, 1);
  MasterTables::rebuild(kJa);
  // Switched off by hand, so the check after refresh can tell that the rebuild turned it on again.
  Settings::set(SettingsKeys::isPush, false);

  EXPECT_TRUE(MasterTables::refresh(kEn));
  EXPECT_EQ(breedName(), "White");
  EXPECT_EQ(Settings::get(SettingsKeys::countryNo), 2);
  EXPECT_TRUE(Settings::get(SettingsKeys::isPush));
  EXPECT_FALSE(Settings::get(SettingsKeys::tamper_seal).empty());

  // Relies on the country 2 that the first refresh stored; against it, Japanese is a change once
  // more.
  EXPECT_TRUE(MasterTables::refresh(kJa));
  EXPECT_EQ(breedName(), "しろぶた");
  EXPECT_EQ(Settings::get(SettingsKeys::countryNo), 1);
}

TEST_F(MasterTablesRefresh, NeverStoredCountryWithCurrentVersionKeepsTheTables) {
  MasterTables::rebuild(kJa);
  Settings::set(SettingsKeys::version_key, kNow);
  // The tables stay Japanese although the device is English, but country 2 is stored now, so a
  // later change of language is noticed.
  EXPECT_FALSE(MasterTables::refresh(kEn));
  EXPECT_EQ(breedName(), "しろぶた");
  EXPECT_EQ(Settings::get(SettingsKeys::countryNo), 2);
  EXPECT_FALSE(Settings::get(SettingsKeys::isPush));
}

TEST_F(MasterTablesRefresh, AnExistingSealIsLeftAlone) {
  Settings::set(SettingsKeys::tamper_seal, "v1:old");
  MasterTables::refresh(kJa);
  EXPECT_EQ(Settings::get(SettingsKeys::tamper_seal), "v1:old");
}

// A game installed with the previous data: the new version's files are imported at the
// next start, and the farm itself (pigs, points, owner) is as it was.
TEST_F(MasterTablesRefresh, ANewDataVersionImportsTheNewFilesAndKeepsTheFarm) {
  MasterTables::rebuild(kEn);
  Settings::set(SettingsKeys::version_key, kBeforeNewLifeSpans);
  // Matches the current language, so the version alone causes the rebuild.
  Settings::set(SettingsKeys::countryNo, 2);
  Settings::set(SettingsKeys::owner, "Taro");
  ASSERT_TRUE(TamperCheck::forThisDevice().storePoints(3000));
  Util::regData("2026-05-08 09:30:00", 1, 1, 0, 44, 1);
  // Feeding raises the weight from 44 to 45 and stores the food; the checks at the end expect
  // these later values.
  Util::eatPigFood(Util::getPigNo("2026-05-08 09:30:00"), 45, "1 1");
  const std::vector<PigRow> pigs = Util::getAllPigData(true, 5);
  ASSERT_EQ(pigs.size(), 1u);

  const std::string header =
      "pNo,name,eatable,food_comp,food,eatable_time,isExer,arrival,rare,zukan,max,min,no_young,lifeSpan,place\n";
  // The files are replaced after the first import. The row fills the 15 columns of the header,
  // with 30 in the fourteenth, lifeSpan, and an empty place at the end.
  writeAsset("pig_kinds_en.csv", header + "1,White,,0,3,2,0,Hi,1,Plain,800,200,700,30,\n");
  writeAsset("about_game_en.csv", "no,name,about\n1,Basics,Drag food to your pigs\n");

  EXPECT_TRUE(MasterTables::refresh(kEn));
  const std::vector<BreedRow> breeds = Util::getAboutAllData();
  // Exactly one row shows that the old breeds were replaced and not added to.
  ASSERT_EQ(breeds.size(), 1u);
  EXPECT_EQ(breeds.front().lifeSpan, 30);
  const std::vector<GuideRow> guide = Util::getGameAllAbout();
  ASSERT_EQ(guide.size(), 1u);
  EXPECT_EQ(guide.front().about, "Drag food to your pigs");

  const std::vector<PigRow> after = Util::getAllPigData(true, 5);
  ASSERT_EQ(after.size(), 1u);
  // The same number as before: the pig's row was kept, not written anew.
  EXPECT_EQ(after.front().no, pigs.front().no);
  EXPECT_EQ(after.front().arrival, "2026-05-08 09:30:00");
  EXPECT_EQ(after.front().lastEat, pigs.front().lastEat);
  EXPECT_EQ(after.front().bType, 1);
  EXPECT_EQ(after.front().nType, 1);
  EXPECT_EQ(after.front().weight, 45);
  EXPECT_EQ(after.front().food, "1 1");
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 3000);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 42);
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "Taro");
  // The points were stored through the check before the rebuild, and their seal must still fit
  // afterwards.
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
}

}  // namespace
