/*
 * Reads and upserts named flags; a flag that was never set reads as empty text, like one set to
 * empty.
 */
#include "FlagRepo.h"

std::string FlagRepo::get(const std::string& name) {
    const auto rows = s_.query("SELECT value FROM flags WHERE name = $1", {name});
    return rows.empty() ? std::string{} : rows[0].text(0);
}

void FlagRepo::set(const std::string& name, const std::string& value) {
    s_.query("INSERT INTO flags (name, value) VALUES ($1, $2) ON CONFLICT (name) DO UPDATE SET value = $2",
             {name, value});
}
