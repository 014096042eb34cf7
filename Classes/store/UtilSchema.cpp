/*
 * Creates, checks and repairs the tables of the SQLite game database. checkDatabase judges the
 * file as a whole and moves a damaged one away, then looks for missing tables, and either has the
 * master data imported again or creates the absent tables. The tables named _about hold master
 * data and can be dropped; the _data ones are created if absent, so their rows survive init_app.
 * Changes to tables go through createTable, each batch inside one GameDb transaction.
 */
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "store/GameDb.h"

namespace {

// Must run before the creates: IF NOT EXISTS would otherwise keep the old tables with their rows.
constexpr const char* kDropMasterTables[] = {
    "DROP TABLE pig_about",
    "DROP TABLE food_about",
    "DROP TABLE item_about",
    "DROP TABLE game_about",
};

// Column names, order and declared types are those of the shipped file format.
constexpr const char* kCreateTables[] = {
    "CREATE TABLE IF NOT EXISTS pig_data (no INTEGER PRIMARY KEY AUTOINCREMENT, date date, arrival DATETIME, "
    "shipment DATETIME, lastEat DATETIME, bType INTEGER, nType INTEGER, age INTEGER, weight INTEGER, food text, "
    "isExer INTEGER, status INTEGER, price INTEGER, isAlive INTEGER, place INTEGER, placeIn DATETIME)",
    "CREATE TABLE IF NOT EXISTS pig_about (no INTEGER PRIMARY KEY AUTOINCREMENT, pNo INTEGER UNIQUE, date date, "
    "name text, uptime DATETIME, eatable text, eatable_time INTEGER, food INTEGER, food_comp INTEGER, "
    "isExer INTEGER, arrival_comment text, zukan_comment text, rare INTEGER, maxPrice INTEGER, minPrice INTEGER, "
    "no_young text, lifeSpan INTEGER, arrival_place text)",
    "CREATE TABLE IF NOT EXISTS food_about (no INTEGER PRIMARY KEY AUTOINCREMENT, date date, name text, "
    "about text, price INTEGER)",
    "CREATE TABLE IF NOT EXISTS unchi_data (no INTEGER PRIMARY KEY AUTOINCREMENT, date DATETIME, oya INTEGER, "
    "pos_x INTEGER, pos_y INTEGER)",
    "CREATE TABLE IF NOT EXISTS food_data (no INTEGER PRIMARY KEY AUTOINCREMENT, date DATETIME, type INTEGER, "
    "pos_x INTEGER, pos_y INTEGER)",
    "CREATE TABLE IF NOT EXISTS item_about (no INTEGER PRIMARY KEY AUTOINCREMENT, date date, name text, "
    "about text, price INTEGER)",
    "CREATE TABLE IF NOT EXISTS item_data (no INTEGER PRIMARY KEY AUTOINCREMENT, date date, itemNo INTEGER, "
    "useDate DATETIME, isUse INTEGER)",
    "CREATE TABLE IF NOT EXISTS game_about (no INTEGER PRIMARY KEY AUTOINCREMENT, date date, name text, "
    "about text)",
};

constexpr const char* kMasterTables[] = {"pig_about", "food_about", "item_about", "game_about"};

// The file's own check; false also when it cannot be read as a database at all.
bool fileIsWhole() {
  DbConnection& db = GameDb::connection();
  if (!db.ok()) return false;
  DbStatement check(db, "PRAGMA quick_check");
  return check.ok() && check.nextRow() && check.textAt(0) == "ok";
}

void setAside(const std::string& path) {
  GameDb::close();
  const std::string broken = path + ".broken";
  eng::log("database %s is damaged; kept as %s", path.c_str(), broken.c_str());
  std::error_code ec;
  // On POSIX systems this replaces an earlier .broken file, so at most one damaged copy is kept.
  // With ec passed, a failure does not throw.
  std::filesystem::rename(path, broken, ec);
  // A journal belongs to the damaged file only.
  std::filesystem::remove(path + "-journal", ec);
}

int tableRows(const char* table) {
  // A table name cannot be bound as a parameter, so it is joined into the text; the names come
  // from kMasterTables.
  const std::string sql = std::string("SELECT COUNT(*) FROM ") + table;
  return GameDb::readInt(sql.c_str(), GameDb::noValues);
}

bool tableExists(const char* table) {
  return GameDb::readInt("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?",
                         [table](DbStatement& s) { s.bind(1, std::string(table)); }) > 0;
}

}  // namespace

// Returns true when something was damaged or missing, false when the file was left as it was.
bool Util::checkDatabase(int language) {
  bool mended = false;
  if (!fileIsWhole()) {
    setAside(databasePath());
    mended = true;
  }
  bool reimport = false;
  // The order of the tests matters: rows are counted only in a table that exists, and after the
  // first hit the rest are skipped.
  for (const char* table : kMasterTables) reimport = reimport || !tableExists(table) || tableRows(table) == 0;
  for (const char* table : {"pig_data", "unchi_data", "food_data", "item_data"}) mended = mended || !tableExists(table);
  if (reimport) {
    eng::log("master tables missing or empty; imported again");
    rebuildMasterData(language);
    return true;
  }
  if (mended) {
    eng::log("database tables created again");
    GameDb::transaction([](DbConnection&) {
      for (const char* sql : kCreateTables) createTable(sql);
      return true;
    });
  }
  return mended;
}

// Joined without a separator, so the writable path must end in one.
std::string Util::databasePath() { return eng::FileUtils::shared().getWritablePath() + kDatabaseFileName; }

// Runs one statement of any kind; init_app uses it for the drops too. False covers no connection,
// a failed prepare and a failed run.
bool Util::createTable(const std::string& sql) {
  DbConnection& db = GameDb::connection();
  if (!db.ok()) return false;
  DbStatement statement(db, sql, "cannot make table");
  if (!statement.ok()) return false;
  const bool done = statement.run();
  if (done)
    eng::log("create table done!");
  else
    eng::log("database error: %s", sqlite3_errmsg(db.handle()));
  return done;
}

void Util::init_app() {
  // One commit: a kill leaves the old tables or the new, never a dropped one.
  GameDb::transaction([](DbConnection&) {
    for (const char* sql : kDropMasterTables) createTable(sql);
    for (const char* sql : kCreateTables) createTable(sql);
    return true;
  });
}
