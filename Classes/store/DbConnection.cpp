#include "store/DbConnection.h"

#include "engine/base/Log.h"

DbConnection::DbConnection(const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    eng::log("cannot open database");
    sqlite3_close(db);  // a failed open may still hand back a handle
    return;
  }
  db_ = db;
  // Rollback journal (the default mode) with a full sync at every commit: a
  // write is on disk when the call returns, and a killed process or a power cut
  // leaves the file as it was before or after the write.
  sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
}

DbConnection::~DbConnection() {
  if (db_ != nullptr) sqlite3_close(db_);
}

bool DbConnection::exec(const char* sql) {
  if (db_ == nullptr) return false;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  eng::log("database error: %s", sqlite3_errmsg(db_));
  return false;
}
