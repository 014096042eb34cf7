#pragma once
#include "Sql.h"

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>

// Notices when the database can no longer keep what it is given: a database that is
// read-only at start or turns read-only while the server runs (a read-only default, a
// standby, the right to write taken away), or the SQLite file removed or replaced under
// the running server (its connections would go on writing into a file nobody reads
// again, and the next start would hand out owner numbers once more). Meanwhile the
// server takes no writes and its health check fails. A PostgreSQL database that takes
// writes again is used again; a lost SQLite file needs the operator to restart.
class StorageGuard {
public:
    // `url` as given to --db; for SQLite the file is remembered as it is now.
    explicit StorageGuard(const std::string& url);

    // Before anything is written: asks PostgreSQL whether it takes writes, or tries a
    // write on SQLite that is rolled back. A refusal marks the storage lost.
    void probe(SqlSession& session);
    // For PostgreSQL, on a session opened just now (an older one keeps the defaults it
    // started with): marks the storage lost when it no longer takes writes, or takes it
    // back when it does again. True when writes came back, so older sessions are dropped.
    bool recheck(SqlSession& fresh);
    // A write the database refused (SqlReadOnly).
    void refused(const std::string& why);
    // False once the storage is lost; for SQLite checks that the file is still the one opened.
    bool writable();
    // Why writes are refused ("" while writable).
    std::string problem();

private:
    static std::string postgresProblem(SqlSession& session);
    void lose(const std::string& why);

    std::string path_; // empty for PostgreSQL
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::atomic<bool> lost_{false};
    std::mutex mutex_;
    std::string why_;
};
