/*
 * Runs the storage interface on SQLite. Each session owns one connection and a cache of prepared
 * statements; `query` takes a statement from the cache, binds its parameters and copies every row
 * out as text, while `script` runs plain statements, among them those that begin and commit a
 * transaction. A busy or locked database surfaces as SqlBusy, which may be retried, other failures
 * as SqlError.
 */
#include "SqliteDatabase.h"

#include <sqlite3.h>

#include <unordered_map>

namespace {

// Our statements write $1, $2, ...; SQLite's numbered form is ?1, ?2, ...
std::string toSqliteParams(const std::string& sql) {
    // Only the sign changes, so "$12" becomes "?12" and the length stays. Quoted text is not
    // skipped: a literal holding a dollar sign and a digit would be rewritten too, so such values
    // belong in parameters.
    std::string out = sql;
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '?';
    }
    return out;
}

class SqliteSession : public SqlSession {
public:
    SqliteSession(const std::string& path, bool mayCreate) {
        // NOMUTEX leaves out SQLite's own lock on the connection, so a session must not be used by
        // two threads at once.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mayCreate ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still hands back a handle: it holds the message, which is
            // copied first, and has to be closed here because the destructor does not run when a
            // constructor throws.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw SqlError("cannot open database file " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, 10000);
        // FULL: an answered shipment must outlive a power cut, not only a killed process; with
        // reports committed in batches that is one flush a batch.
        script("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
    }

    ~SqliteSession() override {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    Dialect dialect() const override { return Dialect::Sqlite; }
    bool healthy() const override { return db_ != nullptr; }
    void limitWaits(std::chrono::milliseconds limit) override {
        waitLimit_ = limit;
        sqlite3_busy_timeout(db_, static_cast<int>(limit.count()));
    }

    SqlRows query(const std::string& sql, const SqlParams& params) override {
        sqlite3_stmt* stmt = prepared(sql);
        // A cached statement still carries its last run. Clearing the bindings makes a parameter
        // left out now NULL instead of the earlier call's value.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // SQLite numbers parameters from 1, so params[0] is $1.
        for (std::size_t i = 0; i < params.size(); ++i) bind(stmt, static_cast<int>(i + 1), params[i]);
        SqlRows rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) {
                // Without the reset the cached statement would stay open after the throw.
                sqlite3_reset(stmt);
                fail(rc);
            }
            SqlRow row;
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL || !text) {
                    row.cells.emplace_back(std::nullopt);
                } else {
                    // The byte count keeps text with embedded zero bytes whole.
                    row.cells.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        sqlite3_reset(stmt);
        return rows;
    }

    void script(const std::string& sql) override {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errstr(rc);
            sqlite3_free(error);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw SqlBusy(message);
            throw SqlError(message);
        }
    }

    // IMMEDIATE takes the write lock at once, so two writers never deadlock on upgrade.
    void begin() override { script("BEGIN IMMEDIATE"); }
    void commit() override { script("COMMIT"); }
    void rollback() override {
        // Autocommit is off only inside a transaction, so this does nothing when `begin` failed or
        // SQLite has already rolled back. It never throws, which lets catch blocks call it.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    // The key is the text before rewriting. Entries stay until the session ends, so text that
    // varies with its values makes the cache grow.
    sqlite3_stmt* prepared(const std::string& sql) {
        const auto it = statements_.find(sql);
        if (it != statements_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        const std::string text = toSqliteParams(sql);
        const int rc = sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &stmt, nullptr);
        if (rc != SQLITE_OK) fail(rc);
        statements_.emplace(sql, stmt);
        return stmt;
    }

    static void bind(sqlite3_stmt* stmt, int index, const SqlValue& value) {
        if (const auto* i = std::get_if<long long>(&value)) {
            sqlite3_bind_int64(stmt, index, *i);
        } else {
            const auto& s = std::get<std::string>(value);
            // TRANSIENT makes SQLite copy the text; the binding outlives the caller's parameters,
            // as the statement stays cached.
            sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }

    [[noreturn]] void fail(int rc) {
        const std::string message = sqlite3_errmsg(db_);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) throw SqlBusy(message);
        throw SqlError(message);
    }

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

} // namespace

std::unique_ptr<SqlSession> SqliteDatabase::connect() {
    // The flag is set only after the session was built, so a failed first open leaves the next one
    // free to create the file.
    auto session = std::make_unique<SqliteSession>(path_, !opened_.load());
    opened_ = true;
    return session;
}
