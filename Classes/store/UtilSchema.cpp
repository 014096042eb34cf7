#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "store/GameDb.h"

namespace {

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

}  // namespace

std::string Util::databasePath() { return eng::FileUtils::shared().getWritablePath() + kDatabaseFileName; }

bool Util::createTable(const std::string& sql) {
  DbConnection& db = GameDb::connection();
  if (!db.ok()) return false;
  DbStatement statement(db, sql, "cannot make table");
  if (!statement.ok()) return false;
  const bool done = statement.run();
  if (done) eng::log("create table done!");
  else eng::log("database error: %s", sqlite3_errmsg(db.handle()));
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
