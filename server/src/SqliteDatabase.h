#pragma once
#include "Sql.h"

#include <atomic>

// The embedded backend: one database file, WAL journal, one connection per session.
// Only the first connection may create the file: one opened later, after the file was
// removed under the server, would make a new empty database of the same name.
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<SqlSession> connect() override;
    Dialect dialect() const override { return Dialect::Sqlite; }

private:
    std::string path_;
    std::atomic<bool> opened_{false};
};
