#include "store/GameDb.h"

#include "store/TamperCheck.h"

bool GameDb::finishSealed(DbConnection& db, bool statementDone) {
  if (!statementDone) {
    db.exec("ROLLBACK");
    return false;
  }
  const TamperCheck check = TamperCheck::forThisDevice();
  // The seal of the new state goes on disk before the state itself, so a crash at
  // any point leaves a state that one of the two stored seals describes.
  check.stagePending(db);
  if (!db.exec("COMMIT")) {
    db.exec("ROLLBACK");
    return false;
  }
  check.promotePending();
  return true;
}
