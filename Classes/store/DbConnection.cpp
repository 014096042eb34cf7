#include "store/DbConnection.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/storage/DurableWrites.h"

DbConnection::DbConnection(const std::string& path) : path_(path) {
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
  file_ = fileState();
}

DbConnection::~DbConnection() {
  if (db_ == nullptr) return;
  for (auto& [sql, cached] : statements_) sqlite3_finalize(cached.statement);
  sqlite3_close(db_);
}

bool DbConnection::exec(const char* sql) {
  if (db_ == nullptr) return false;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
    eng::log("database error: %s", sqlite3_errmsg(db_));
    return false;
  }
  if (std::strcmp(sql, "COMMIT") == 0) committed();
  return true;
}

sqlite3_stmt* DbConnection::take(const std::string& sql, const char* failureLog) {
  if (db_ == nullptr) return nullptr;
  const auto found = statements_.find(sql);
  if (found != statements_.end() && !found->second.out) {
    found->second.out = true;
    return found->second.statement;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
    if (failureLog != nullptr)
      eng::log("%s", failureLog);
    else
      eng::log("database error: %s", sqlite3_errmsg(db_));
    sqlite3_finalize(statement);
    return nullptr;
  }
  // The same text in use twice at once (a read inside a read) gets a statement of its
  // own, finalized when given back.
  if (found != statements_.end()) return statement;
  statements_[sql] = Cached{statement, true};
  sqlOf_[statement] = sql;
  return statement;
}

void DbConnection::giveBack(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  const auto sql = sqlOf_.find(statement);
  if (sql == sqlOf_.end()) {
    sqlite3_finalize(statement);  // one the caller prepared itself
    return;
  }
  statements_[sql->second].out = false;
}

void DbConnection::noteStep(sqlite3_stmt* statement) {
  if (db_ != nullptr && !sqlite3_stmt_readonly(statement) && sqlite3_get_autocommit(db_)) committed();
}

void DbConnection::committed() {
  file_ = fileState();
  eng::DurableWrites::shared().note("database");
}

std::optional<DbConnection::FileState> DbConnection::fileState() const {
  struct stat info {};
  if (::stat(path_.c_str(), &info) != 0) return std::nullopt;
  return FileState{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool DbConnection::fileUnchanged() const { return fileState() == file_; }
