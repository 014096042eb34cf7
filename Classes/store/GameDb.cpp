#include "store/GameDb.h"

#include <unistd.h>

#include "store/TamperCheck.h"

namespace {

struct OpenDb {
  std::unique_ptr<DbConnection> connection;
  pid_t owner = 0;  // a forked child must not share its parent's connection
  int depth = 0;
  bool sealed = false;
  bool failed = false;
};

OpenDb& openDb() {
  static OpenDb db;
  return db;
}

bool stillCurrent(const OpenDb& db, const std::string& path) {
  if (!db.connection || db.owner != ::getpid() || db.connection->path() != path) return false;
  // Inside a transaction the file is held; between them something else may have
  // replaced or damaged it, and a fresh connection sees what is there now.
  return db.depth > 0 || db.connection->fileUnchanged();
}

}  // namespace

DbConnection& GameDb::connection() {
  OpenDb& db = openDb();
  const std::string path = Util::databasePath();
  if (stillCurrent(db, path)) return *db.connection;
  // A connection inherited over fork() is dropped without closing: closing would
  // touch the parent's locks.
  if (db.owner != ::getpid()) (void)db.connection.release();
  db.connection = std::make_unique<DbConnection>(path);
  db.owner = ::getpid();
  db.depth = 0;
  return *db.connection;
}

void GameDb::close() {
  OpenDb& db = openDb();
  if (db.owner != ::getpid()) (void)db.connection.release();
  db.connection.reset();
  db.depth = 0;
}

bool GameDb::inTransaction() { return openDb().depth > 0; }

void GameDb::markSealed() { openDb().sealed = true; }

bool GameDb::begin() {
  DbConnection& connection = GameDb::connection();
  OpenDb& db = openDb();
  if (db.depth == 0) {
    if (!connection.ok() || !connection.exec("BEGIN IMMEDIATE")) return false;
    db.sealed = false;
    db.failed = false;
  }
  ++db.depth;
  return true;
}

bool GameDb::end(bool partDone) {
  OpenDb& db = openDb();
  if (!partDone) db.failed = true;
  if (--db.depth > 0) return partDone;
  DbConnection& connection = *db.connection;
  if (db.failed) {
    connection.exec("ROLLBACK");
    return false;
  }
  const TamperCheck check = TamperCheck::forThisDevice();
  // The seal of the new state goes on disk before the state itself, so a crash at
  // any point leaves a state that one of the two stored seals describes.
  if (db.sealed) check.stagePending(connection);
  if (!connection.exec("COMMIT")) {
    connection.exec("ROLLBACK");
    return false;
  }
  if (db.sealed) check.promotePending();
  return true;
}
