#pragma once
#include "Args.h"
#include "Clock.h"
#include "Sql.h"

#include <ostream>

// The operator's commands, run against the database directly:
//   notice add|withdraw|list, gift send|list, event schedule|list|tally|publish,
//   maintenance on|off|status, summary [--day YYYY-MM-DD].
// Returns the process exit code; errors go to `err` in plain words.
int runAdmin(SqlSession& session, const Clock& clock, const Args& args, std::ostream& out, std::ostream& err);
