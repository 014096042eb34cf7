/*
 * Builds a WITH clause and its parameter list from the same stored rows, so the placeholders
 * numbered in with() must match the order in which params() emits the values. Both methods branch
 * on the dialect in the same way and have to change together: PostgreSQL takes one array per
 * column, the other form one value per cell, row by row. Rows are checked for width as they are
 * added, which lets both methods index them by column.
 */
#include "ValuesTable.h"

#include <utility>

ValuesTable::ValuesTable(Dialect dialect, std::string name, std::vector<Column> columns)
    : dialect_(dialect), name_(std::move(name)), columns_(std::move(columns)) {}

void ValuesTable::add(SqlParams row) {
    // A row of another width would shift the later $n in the VALUES form and be indexed past its
    // end in the array form.
    if (row.size() != columns_.size()) throw SqlError("a row of " + name_ + " with the wrong number of values");
    rows_.push_back(std::move(row));
}

std::string ValuesTable::with() const {
    std::string sql = "WITH " + name_ + "(";
    for (std::size_t c = 0; c < columns_.size(); ++c) sql += (c ? ", " : "") + columns_[c].name;
    const auto type = [&](std::size_t c) { return columns_[c].type == Type::Integer ? "BIGINT" : "TEXT"; };
    if (dialect_ == Dialect::Postgres) {
        sql += ") AS (SELECT * FROM unnest(";
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // An Integer and a Text column give CAST($1 AS BIGINT[]), CAST($2 AS TEXT[]), however
            // many rows there are.
            sql += std::string(c ? ", " : "") + "CAST($" + std::to_string(c + 1) + " AS " + type(c) + "[])";
        }
        return sql + ")) ";
    }
    sql += ") AS (VALUES ";
    // The number runs on across rows: with two columns, the second row starts at $3.
    std::size_t n = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        sql += r ? ", (" : "(";
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            sql += std::string(c ? ", " : "") + "CAST($" + std::to_string(++n) + " AS " + type(c) + ")";
        }
        sql += ")";
    }
    return sql + ") ";
}

SqlParams ValuesTable::params() const {
    SqlParams out;
    if (dialect_ == Dialect::Postgres) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            std::vector<SqlValue> column;
            column.reserve(rows_.size());
            for (const auto& row : rows_) column.push_back(row[c]);
            out.emplace_back(arrayOf(column));
        }
        return out;
    }
    for (const auto& row : rows_) out.insert(out.end(), row.begin(), row.end());
    return out;
}

// PostgreSQL's array text: every element quoted, with its quotes and backslashes escaped.
std::string ValuesTable::arrayOf(const std::vector<SqlValue>& column) {
    std::string out = "{";
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (i) out += ',';
        if (const auto* number = std::get_if<long long>(&column[i])) {
            out += std::to_string(*number);
            continue;
        }
        out += '"';
        // What is not a number must be a string here; std::get throws on anything else.
        for (const char ch : std::get<std::string>(column[i])) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += '"';
    }
    return out + "}";
}
