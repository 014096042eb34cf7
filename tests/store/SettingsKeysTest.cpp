/*
 * Checks the typed settings keys against a fresh store: their defaults, two keys that share one
 * stored name, and the names formed for numbered families.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

namespace {

using SettingsCatalogue = StoreFixture;

TEST_F(SettingsCatalogue, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "");
  EXPECT_FALSE(Settings::get(SettingsKeys::isSound));
  EXPECT_TRUE(Settings::get(SettingsKeys::isSoundInCenter));
  EXPECT_FALSE(Settings::get(SettingsKeys::virgin, 3));
}

TEST_F(SettingsCatalogue, SoundFlagIsOneKeyWithTwoDefaults) {
  // Only isSound is written, yet isSoundInCenter, whose own default is true, now reads false. The
  // default counts only while nothing is stored.
  Settings::set(SettingsKeys::isSound, false);
  EXPECT_FALSE(Settings::get(SettingsKeys::isSoundInCenter));
  EXPECT_STREQ(SettingsKeys::isSound.name, SettingsKeys::isSoundInCenter.name);
}

TEST_F(SettingsCatalogue, FamilyKeysAreFormedFromTheNumber) {
  EXPECT_EQ(SettingsKeys::keyName(SettingsKeys::huntPrize, 10), "huntPrize_10");
  EXPECT_EQ(SettingsKeys::keyName(SettingsKeys::page, 14), "page_14");
  EXPECT_EQ(SettingsKeys::keyName(SettingsKeys::virgin, 903), "virgin_903");
  Settings::set(SettingsKeys::virgin, 903, true);
  // Reading the raw store by its literal name proves that the typed write used the same key.
  EXPECT_TRUE(eng::SettingsStore::shared().getBool("virgin_903"));
}

}  // namespace
