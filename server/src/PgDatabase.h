#pragma once
#include "Sql.h"

// The PostgreSQL backend (libpqxx): prepared statements per connection.
class PgDatabase : public Database {
public:
    explicit PgDatabase(std::string url) : url_(std::move(url)) {}
    std::unique_ptr<SqlSession> connect() override;
    Dialect dialect() const override { return Dialect::Postgres; }

private:
    std::string url_;
};
