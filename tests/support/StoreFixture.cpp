/*
 * Points the shared file paths and settings store at a new folder for each test, and reads the
 * game database back through a separate SQLite connection. The paths are set before the settings
 * store opens.
 */
#include "StoreFixture.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/Util.h"

void StoreFixture::SetUp() {
  folder_.emplace();
  dir_ = folder_->str();
  assets_ = dir_ + "/assets";
  std::filesystem::create_directories(assets_);
  eng::FileUtils::shared().setWritablePath(dir_ + "/data");
  eng::FileUtils::shared().setAssetRoot(assets_);
  eng::FileUtils::shared().setSearchPaths({});
  eng::SettingsStore::shared().open(dir_ + "/data");
  // The log starts here: what opening the store says is not the test's.
  folder_->clearLog();
}

void StoreFixture::TearDown() { folder_.reset(); }

void StoreFixture::writeAsset(const std::string& name, const std::string& contents) const {
  std::ofstream(assets_ + "/" + name, std::ios::binary) << contents;
}

// Returns the first column of the first row as text. SQL NULL gives "NULL"; a failed prepare or a
// query without rows gives an empty string.
std::string StoreFixture::sqlScalar(const std::string& sql) const {
  sqlite3* db = nullptr;
  sqlite3_open(Util::databasePath().c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  std::string result;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // The text belongs to the statement, so it is copied before finalize frees it.
    result = text == nullptr ? "NULL" : reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}
