#include "ValuesTable.h"

#include <utility>

ValuesTable::ValuesTable(std::string name, std::vector<Column> columns)
    : name_(std::move(name)), columns_(std::move(columns)) {}

void ValuesTable::add(SqlParams row) {
    if (row.size() != columns_.size()) throw SqlError("a row of " + name_ + " with the wrong number of values");
    params_.insert(params_.end(), std::make_move_iterator(row.begin()), std::make_move_iterator(row.end()));
    ++rows_;
}

std::string ValuesTable::with() const {
    std::string sql = "WITH " + name_ + "(";
    for (std::size_t c = 0; c < columns_.size(); ++c) sql += (c ? ", " : "") + columns_[c].name;
    sql += ") AS (VALUES ";
    std::size_t n = 0;
    for (std::size_t r = 0; r < rows_; ++r) {
        sql += r ? ", (" : "(";
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // PostgreSQL would take untyped values as text; SQLite reads CAST the same way.
            sql += (c ? ", CAST($" : "CAST($") + std::to_string(++n) +
                   (columns_[c].type == Type::Integer ? " AS BIGINT)" : " AS TEXT)");
        }
        sql += ")";
    }
    return sql + ") ";
}
