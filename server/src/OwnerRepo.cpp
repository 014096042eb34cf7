/*
 * Runs the SQL on the owners table through the session it is given, with values bound as
 * parameters and columns read by position. It opens no transaction of its own.
 */
#include "OwnerRepo.h"

long long OwnerRepo::add(const std::string& uuid, const std::string& name, const std::string& tokenHash,
                         long long now) {
    const auto rows = s_.query(
        "INSERT INTO owners (uuid, name, token_hash, registered_at) VALUES ($1, $2, $3, $4) RETURNING owner_no",
        {uuid, name, tokenHash, now});
    if (rows.empty()) throw SqlError("owner insert returned no number");
    return rows[0].integer(0);
}

std::optional<std::string> OwnerRepo::tokenHash(long long owner) {
    const auto rows = s_.query("SELECT token_hash FROM owners WHERE owner_no = $1", {owner});
    if (rows.empty()) return std::nullopt;
    return rows[0].text(0);
}

std::optional<OwnerRecord> OwnerRepo::find(long long owner) {
    const auto rows = s_.query(
        "SELECT owner_no, name, registered_at, total_points, pig_count FROM owners WHERE owner_no = $1", {owner});
    if (rows.empty()) return std::nullopt;
    // The indexes follow the order of the SELECT list above, so the two must change together.
    return OwnerRecord{rows[0].integer(0), rows[0].text(1), rows[0].integer(2), rows[0].integer(3), rows[0].integer(4)};
}

bool OwnerRepo::rename(long long owner, const std::string& name) {
    // RETURNING yields a row only if an owner was updated, so an empty result means the number is
    // unknown.
    return !s_.query("UPDATE owners SET name = $2 WHERE owner_no = $1 RETURNING owner_no", {owner, name}).empty();
}

// The comparison sits inside the UPDATE, so no earlier read is needed: over a stored 9, a 12 is
// kept and a 7 changes nothing.
void OwnerRepo::keepBestHuntScore(long long owner, long long score) {
    s_.query(
        "UPDATE owners SET hunt_score = CASE WHEN $2 > hunt_score THEN $2 ELSE hunt_score END "
        "WHERE owner_no = $1",
        {owner, score});
}

long long OwnerRepo::countRegisteredBefore(long long epoch) {
    const auto rows = s_.query("SELECT COUNT(*) FROM owners WHERE registered_at < $1", {epoch});
    return rows.empty() ? 0 : rows[0].integer(0);
}
