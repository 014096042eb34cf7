#pragma once
#include "Sql.h"

#include <string>
#include <vector>

// Rows handed to one statement as a named table: "WITH name(a, b) AS (VALUES ...)" with
// every value bound, which both backends read the same way. Statements then work on a
// whole batch at once instead of one row per round trip.
class ValuesTable {
public:
    enum class Type { Integer, Text };
    struct Column {
        std::string name;
        Type type;
    };

    ValuesTable(std::string name, std::vector<Column> columns);

    // One value per column, in their order.
    void add(SqlParams row);
    bool empty() const { return rows_ == 0; }
    std::size_t size() const { return rows_; }

    // The WITH clause; its values are $1 .. $size()*columns, in params().
    std::string with() const;
    const SqlParams& params() const { return params_; }

private:
    std::string name_;
    std::vector<Column> columns_;
    SqlParams params_;
    std::size_t rows_ = 0;
};
