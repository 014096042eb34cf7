#pragma once

#include <sqlite3.h>

#include <string>

// One open connection to a database file, closed when it goes out of scope.
// A connection that failed to open logs "cannot open database" and is !ok().
class DbConnection {
 public:
  explicit DbConnection(const std::string& path);
  ~DbConnection();
  DbConnection(const DbConnection&) = delete;
  DbConnection& operator=(const DbConnection&) = delete;

  bool ok() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }

  // Runs a statement without values (BEGIN, COMMIT, ROLLBACK); true on success.
  bool exec(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};
