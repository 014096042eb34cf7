#pragma once
#include "Sql.h"

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>

// Notices when the database can no longer keep what it is given: a database that is
// read-only at start, or the SQLite file removed or replaced under the running server
// (its connections would go on writing into a file nobody reads again, and the next
// start would hand out owner numbers once more). From then on the server takes no
// writes and its health check fails, until an operator restarts it.
class StorageGuard {
public:
    // `url` as given to --db; for SQLite the file is remembered as it is now.
    explicit StorageGuard(const std::string& url);

    // Before anything is written: asks PostgreSQL whether it takes writes, or tries a
    // write on SQLite that is rolled back. A refusal marks the storage lost.
    void probe(SqlSession& session);
    // False once the storage is lost; for SQLite checks that the file is still the one opened.
    bool writable();
    // Why writes are refused ("" while writable).
    std::string problem();

private:
    void lose(const std::string& why);

    std::string path_;  // empty for PostgreSQL
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::atomic<bool> lost_{false};
    std::mutex mutex_;
    std::string why_;
};
