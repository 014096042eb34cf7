#include "StartupFixture.h"
#include "engine/app/Application.h"
#include "server/MasterTables.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr int kJa = Util::kLanguageJapanese;
constexpr int kEn = eng::kLanguageEnglish;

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

INSTANTIATE_TEST_SUITE_P(Cases, RebuildRule,
                         ::testing::Values(RuleCase{2, 1, 1, false}, RuleCase{2, 0, 1, false},
                                           RuleCase{2, 0, 2, false}, RuleCase{2, 1, 2, true},
                                           RuleCase{2, 2, 1, true}, RuleCase{0, 1, 1, true},
                                           RuleCase{1, 0, 2, true}, RuleCase{3, 2, 2, true}));

class MasterTablesRefresh : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    writeMasterData();
    Settings::set(SettingsKeys::ownerNo, 42);
  }
  static std::string breedName() {
    const auto breeds = Util::getAboutAllData();
    return breeds.empty() ? "" : breeds.front().name;
  }
};

TEST_F(MasterTablesRefresh, SwitchingTheDeviceLanguageRebuildsFromTheOtherFiles) {
  Settings::set(SettingsKeys::version_key, 2);
  Settings::set(SettingsKeys::countryNo, 1);
  MasterTables::rebuild(kJa);
  Settings::set(SettingsKeys::isPush, false);

  EXPECT_TRUE(MasterTables::refresh(kEn));
  EXPECT_EQ(breedName(), "White");
  EXPECT_EQ(Settings::get(SettingsKeys::countryNo), 2);
  EXPECT_TRUE(Settings::get(SettingsKeys::isPush));
  EXPECT_FALSE(Settings::get(SettingsKeys::tamper_seal).empty());

  EXPECT_TRUE(MasterTables::refresh(kJa));
  EXPECT_EQ(breedName(), "しろぶた");
  EXPECT_EQ(Settings::get(SettingsKeys::countryNo), 1);
}

TEST_F(MasterTablesRefresh, NeverStoredCountryWithCurrentVersionKeepsTheTables) {
  MasterTables::rebuild(kJa);
  Settings::set(SettingsKeys::version_key, 2);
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

}  // namespace
