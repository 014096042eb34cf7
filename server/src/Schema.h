#pragma once
#include "Sql.h"

// Creates the tables on a new database and brings an older one up to date; the
// version reached is kept in "schema_version". Safe to run from several processes.
namespace schema {

inline constexpr int kVersion = 7;
int migrate(SqlSession& session); // returns the version now in place
// The version in place, without changing anything (0 for a new database).
int version(SqlSession& session);

} // namespace schema
