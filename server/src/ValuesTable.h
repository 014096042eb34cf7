#pragma once
#include "Sql.h"

#include <string>
#include <vector>

// Rows handed to one statement as a named table, "WITH name(a, b) AS (...)", with every
// value bound, so that a statement works on a whole batch at once instead of one row per
// round trip. PostgreSQL gets one array per column (unnest), so the statement's text and
// its prepared plan are the same whatever the number of rows; SQLite, which prepares in
// process, gets the rows as VALUES.
class ValuesTable {
public:
    enum class Type { Integer, Text };
    struct Column {
        std::string name;
        Type type;
    };

    ValuesTable(Dialect dialect, std::string name, std::vector<Column> columns);

    // One value per column, in their order.
    void add(SqlParams row);
    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }

    // The WITH clause; its values are the first parameters, params() ($1, $2, ...).
    std::string with() const;
    SqlParams params() const;

private:
    static std::string arrayOf(const std::vector<SqlValue>& column);

    Dialect dialect_;
    std::string name_;
    std::vector<Column> columns_;
    std::vector<SqlParams> rows_;
};
