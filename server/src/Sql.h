#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// The small storage interface both backends implement: bound-parameter statements
// ($1, $2, ... in the text), rows of text cells, and transactions.
enum class Dialect { Sqlite, Postgres };

using SqlValue = std::variant<long long, std::string>;
using SqlParams = std::vector<SqlValue>;

struct SqlRow {
    std::vector<std::optional<std::string>> cells;
    long long integer(std::size_t i) const;
    std::string text(std::size_t i) const;
    bool isNull(std::size_t i) const { return i >= cells.size() || !cells[i]; }
};
using SqlRows = std::vector<SqlRow>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A conflict with another writer (lock timeout, deadlock, serialization): the whole
// transaction may be run again.
struct SqlRetryable : SqlError {
    using SqlError::SqlError;
};
// The database could not be had within the wait limit (locked, slow, no session free):
// the request is answered 503 and may be sent again later.
struct SqlBusy : SqlRetryable {
    using SqlRetryable::SqlRetryable;
};
// The database refused to write at all: it turned read-only (a read-only default, a
// standby) or the right to write was taken away. Nothing was written.
struct SqlReadOnly : SqlError {
    using SqlError::SqlError;
};

class SqlSession {
public:
    virtual ~SqlSession() = default;
    virtual Dialect dialect() const = 0;
    virtual SqlRows query(const std::string& sql, const SqlParams& params = {}) = 0;
    virtual void script(const std::string& sql) = 0; // schema statements, no parameters
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool healthy() const = 0;
    // Bounds every wait of this session on a lock or a statement; past it SqlBusy.
    virtual void limitWaits(std::chrono::milliseconds limit) = 0;
    std::chrono::milliseconds waitLimit() const { return waitLimit_; }

protected:
    std::chrono::milliseconds waitLimit_{std::chrono::seconds(60)};
};

class Database {
public:
    virtual ~Database() = default;
    virtual std::unique_ptr<SqlSession> connect() = 0;
    virtual Dialect dialect() const = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://"); throws SqlError on anything else.
std::unique_ptr<Database> openDatabase(const std::string& url);
