#include "Sql.h"

#include "PgDatabase.h"
#include "SqliteDatabase.h"

#include <charconv>

// NULL, a missing column and text that does not start with a number all give 0; "12abc" gives 12.
long long SqlRow::integer(std::size_t i) const {
    if (isNull(i)) return 0;
    const std::string& v = *cells[i];
    long long out = 0;
    std::from_chars(v.data(), v.data() + v.size(), out);
    return out;
}

std::string SqlRow::text(std::size_t i) const { return isNull(i) ? std::string{} : *cells[i]; }

std::unique_ptr<Database> openDatabase(const std::string& url) {
    // Seven characters are the prefix "sqlite:", the rest is the path; PostgreSQL gets the whole
    // address.
    if (url.rfind("sqlite:", 0) == 0) return std::make_unique<SqliteDatabase>(url.substr(7));
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<PgDatabase>(url);
    }
    throw SqlError("unknown database address (expected sqlite:PATH or postgresql://...)");
}
