#pragma once

#include <optional>
#include <vector>

#include "store/DbConnection.h"
#include "store/DbStatement.h"
#include "store/Util.h"

// The one-statement pattern every Util operation follows: open app_data.db,
// prepare, bind, step, finalize, close, all before returning.
class GameDb {
 public:
  // A write of one statement; true when it completed.
  template <typename Bind>
  static bool write(const char* sql, Bind bind) {
    DbConnection db(Util::databasePath());
    DbStatement statement(db, sql);
    bind(statement);
    return statement.run();
  }

  // A write that changes sealed pig fields: the statement and the tamper seal of
  // the state after it go together (see TamperCheck).
  template <typename Bind>
  static bool sealedWrite(const char* sql, Bind bind) {
    DbConnection db(Util::databasePath());
    if (!db.ok() || !db.exec("BEGIN IMMEDIATE")) return false;
    bool done = false;
    {
      DbStatement statement(db, sql);
      bind(statement);
      done = statement.run();
    }
    return finishSealed(db, done);
  }

  // Every row the read returns, each made into a record by `read`.
  template <typename Row, typename Bind, typename Read>
  static std::vector<Row> readAll(const char* sql, Bind bind, Read read) {
    std::vector<Row> rows;
    DbConnection db(Util::databasePath());
    DbStatement statement(db, sql);
    bind(statement);
    while (statement.nextRow()) rows.push_back(read(statement));
    return rows;
  }

  // The last row the read returns, or nothing.
  template <typename Row, typename Bind, typename Read>
  static std::optional<Row> readOne(const char* sql, Bind bind, Read read) {
    std::optional<Row> row;
    DbConnection db(Util::databasePath());
    DbStatement statement(db, sql);
    bind(statement);
    while (statement.nextRow()) row = read(statement);
    return row;
  }

  // A single integer (the first column of the last row), or 0.
  template <typename Bind>
  static int readInt(const char* sql, Bind bind) {
    return readOne<int>(sql, bind, [](const DbStatement& s) { return s.intAt(0); }).value_or(0);
  }

  static void noValues(DbStatement&) {}

 private:
  // Commits (staging the seal first) or rolls back an open sealed write.
  static bool finishSealed(DbConnection& db, bool statementDone);
};
