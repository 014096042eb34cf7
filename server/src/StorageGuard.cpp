/*
 * Tracks whether the database still takes writes, and the first reason why not. Every loss goes
 * through `lose`, whether found at construction, by a probe or recheck, by a refused write or by
 * the file check in `writable`; only `recheck` lifts it, and only for PostgreSQL. The flag is
 * atomic so that it can be read without the mutex, which guards the reason. A non-empty path marks
 * SQLite.
 */
#include "StorageGuard.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

StorageGuard::StorageGuard(const std::string& url) {
    if (url.rfind("sqlite:", 0) != 0) return;
    path_ = url.substr(7);
    struct stat st {};
    // The file has to exist by now, or the storage counts as lost from the start.
    if (stat(path_.c_str(), &st) != 0) {
        lose("database file " + path_ + " cannot be read: " + std::strerror(errno));
        return;
    }
    // Device and inode name the file itself, not its path: another file moved to the same path has
    // a different pair.
    device_ = st.st_dev;
    inode_ = st.st_ino;
}

// "" while the session may write into every table of ours.
std::string StorageGuard::postgresProblem(SqlSession& session) {
    // One query fetches all three signs; the last counts the ordinary and partitioned tables of
    // the current schema that lack the INSERT or the UPDATE right.
    const auto row = session
                         .query(
                             "SELECT current_setting('transaction_read_only'), pg_is_in_recovery(), "
                             "(SELECT COUNT(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                             "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
                             "AND NOT (has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE')))")
                         .at(0);
    if (row.text(0) == "on" || row.text(1) == "t" || row.text(1) == "true") {
        return "database is read-only (a read-only default or a standby)";
    }
    if (row.integer(2) > 0) return "database is read-only for this server (its right to write was taken away)";
    return {};
}

void StorageGuard::probe(SqlSession& session) {
    if (session.dialect() == Dialect::Postgres) {
        const std::string problem = postgresProblem(session);
        if (!problem.empty()) lose(problem);
        return;
    }
    try {
        session.begin();
        // Writing the header's own value back changes nothing but needs the right to write.
        const long long version = session.query("PRAGMA user_version").at(0).integer(0);
        session.query("PRAGMA user_version = " + std::to_string(version));
        session.rollback();
    } catch (const SqlRetryable&) {
        session.rollback(); // another writer holds the lock: says nothing about the rights
    } catch (const SqlError& e) {
        session.rollback();
        lose(std::string("database is read-only: ") + e.what());
    }
}

bool StorageGuard::recheck(SqlSession& fresh) {
    if (!path_.empty() || fresh.dialect() != Dialect::Postgres) return false;
    // Asked before the mutex is taken: `lose` locks it as well, and a std::mutex cannot be locked
    // twice by one thread.
    const std::string problem = postgresProblem(fresh);
    if (!problem.empty()) {
        lose(problem);
        return false;
    }
    std::lock_guard lock(mutex_);
    // Nothing was lost, so there are no older sessions to drop.
    if (!lost_) return false;
    std::fprintf(stderr, "storage back: the database takes writes again (it was: %s)\n", why_.c_str());
    why_.clear();
    lost_ = false;
    return true;
}

void StorageGuard::refused(const std::string& why) {
    // PostgreSQL's message runs over several lines; the log keeps one.
    lose("database refused a write: " + why.substr(0, why.find('\n')));
}

bool StorageGuard::writable() {
    if (lost_.load(std::memory_order_relaxed)) return false;
    if (path_.empty()) return true;
    struct stat st {};
    if (stat(path_.c_str(), &st) != 0) {
        lose("database file " + path_ + " was removed");
    } else if (st.st_dev != device_ || st.st_ino != inode_) {
        lose("database file " + path_ + " was replaced by another file");
    }
    // Read again, since `lose` above or another thread may have set it meanwhile.
    return !lost_.load(std::memory_order_relaxed);
}

std::string StorageGuard::problem() {
    std::lock_guard lock(mutex_);
    return why_;
}

void StorageGuard::lose(const std::string& why) {
    std::lock_guard lock(mutex_);
    // The first reason stands until `recheck` clears it, and a loss is logged once however many
    // writes fail after it.
    if (!why_.empty()) return;
    why_ = why;
    lost_ = true;
    const char* until = path_.empty() ? "until the database takes them again" : "until the server is restarted";
    std::fprintf(stderr, "storage lost: %s; refusing every write %s\n", why.c_str(), until);
}
