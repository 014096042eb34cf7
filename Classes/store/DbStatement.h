#pragma once

#include <sqlite3.h>

#include <string>

class DbConnection;

// One use of a prepared statement the connection keeps; values are bound by
// position (from 1), and the statement is reset and handed back when this goes out
// of scope. A statement that failed to prepare is !ok() and every call on it does
// nothing.
class DbStatement {
 public:
  DbStatement(DbConnection& db, const std::string& sql, const char* failureLog = nullptr);
  ~DbStatement();
  DbStatement(const DbStatement&) = delete;
  DbStatement& operator=(const DbStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }

  DbStatement& bind(int index, int value);
  DbStatement& bind(int index, const std::string& value);
  DbStatement& bindNull(int index);

  // One step of a read: true while a row comes back.
  bool nextRow();
  // The single step of a write: true when it completed.
  bool run();

  // Columns of the current row; NULL reads as 0 or "".
  int intAt(int column) const;
  std::string textAt(int column) const;

 private:
  DbConnection& db_;
  sqlite3_stmt* stmt_ = nullptr;
};
