/*
 * Reopens the shared settings store on the test's data folder.
 */
#include "ZukanFixture.h"

#include "engine/storage/SettingsStore.h"

void ZukanFixture::reopenSettings() const { eng::SettingsStore::shared().open(dir_ + "/data"); }
