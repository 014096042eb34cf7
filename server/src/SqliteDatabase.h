#pragma once
#include "Sql.h"

// The embedded backend: one database file, WAL journal, one connection per session.
class SqliteDatabase : public Database {
public:
    explicit SqliteDatabase(std::string path) : path_(std::move(path)) {}
    std::unique_ptr<SqlSession> connect() override;
    Dialect dialect() const override { return Dialect::Sqlite; }

private:
    std::string path_;
};
