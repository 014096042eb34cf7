/*
 * Borrows a prepared statement from DbConnection and gives it back on destruction. Callers bind
 * values first, then either loop on nextRow(), reading columns while it returns true, or call
 * run() once for a write. Without a statement, binds are skipped, steps return false and columns
 * read as 0 or empty.
 */
#include "store/DbStatement.h"

#include "engine/base/Log.h"
#include "store/DbConnection.h"

DbStatement::DbStatement(DbConnection& db, const std::string& sql, const char* failureLog)
    : db_(db), stmt_(db.take(sql, failureLog)) {}

DbStatement::~DbStatement() {
  if (stmt_ != nullptr) db_.giveBack(stmt_);
}

DbStatement& DbStatement::bind(int index, int value) {
  if (stmt_ != nullptr) sqlite3_bind_int(stmt_, index, value);
  return *this;
}

DbStatement& DbStatement::bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
  // step.
  if (stmt_ != nullptr) sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

DbStatement& DbStatement::bindNull(int index) {
  if (stmt_ != nullptr) sqlite3_bind_null(stmt_, index);
  return *this;
}

bool DbStatement::nextRow() {
  if (stmt_ == nullptr) return false;
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) eng::log("database error: %s", sqlite3_errmsg(sqlite3_db_handle(stmt_)));
  sqlite3_reset(stmt_);
  return false;
}

bool DbStatement::run() {
  if (stmt_ == nullptr) return false;
  const int rc = sqlite3_step(stmt_);
  // The step's result is already in rc, so the reset cannot hide it.
  sqlite3_reset(stmt_);
  if (rc == SQLITE_DONE) db_.noteStep(stmt_);
  return rc == SQLITE_DONE;
}

int DbStatement::intAt(int column) const { return stmt_ != nullptr ? sqlite3_column_int(stmt_, column) : 0; }

std::string DbStatement::textAt(int column) const {
  if (stmt_ == nullptr) return {};
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  if (text == nullptr) return {};
  // Taking the length from SQLite keeps any zero bytes inside the text.
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}
