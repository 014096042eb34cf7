#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/DbConnection.h"
#include "store/DbStatement.h"
#include "store/Util.h"

// The game's one connection to app_data.db, kept open for the life of the process
// (reopened when the writable directory changes or the file was replaced or
// removed), with every statement prepared once. Every value is bound.
//
// A write outside a transaction commits by itself before it returns. transaction()
// groups several writes into one commit: all of them reach the disk or none does.
// Transactions nest; only the outermost commits, and a failed part rolls the whole
// one back.
class GameDb {
 public:
  // The open connection (opening it if needed); !ok() when the file cannot be opened.
  static DbConnection& connection();
  // Closes the connection; the next use opens the file again.
  static void close();

  // A write of one statement; true when it completed.
  template <typename Bind>
  static bool write(const char* sql, Bind bind) {
    DbStatement statement(connection(), sql);
    bind(statement);
    return statement.run();
  }

  // A write that changes sealed pig fields: the statement and the tamper seal of
  // the state after it go together (see TamperCheck).
  template <typename Bind>
  static bool sealedWrite(const char* sql, Bind bind) {
    return transaction([&](DbConnection& db) {
      markSealed();
      DbStatement statement(db, sql);
      bind(statement);
      return statement.run();
    });
  }

  // Runs `work(connection)` (true when every part of it succeeded) as one commit.
  template <typename Work>
  static bool transaction(Work work) {
    if (!begin()) return false;
    return end(work(connection()));
  }
  static bool inTransaction();
  // The open transaction changes sealed pig fields: its commit renews the seal.
  static void markSealed();

  // Every row the read returns, each made into a record by `read`.
  template <typename Row, typename Bind, typename Read>
  static std::vector<Row> readAll(const char* sql, Bind bind, Read read) {
    std::vector<Row> rows;
    DbStatement statement(connection(), sql);
    bind(statement);
    while (statement.nextRow()) rows.push_back(read(statement));
    return rows;
  }

  // The last row the read returns, or nothing.
  template <typename Row, typename Bind, typename Read>
  static std::optional<Row> readOne(const char* sql, Bind bind, Read read) {
    std::optional<Row> row;
    DbStatement statement(connection(), sql);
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
  // BEGIN IMMEDIATE for the outermost part; false when it could not start.
  static bool begin();
  // COMMIT (staging the seal first when marked) or ROLLBACK at the outermost part.
  static bool end(bool partDone);
};
