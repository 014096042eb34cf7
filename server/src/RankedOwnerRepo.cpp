/*
 * Reads ranked owners either in full, page by page, or only those with change rows since a mark,
 * and turns both results into the same row type. The mark has to be taken before the rows are read
 * and kept for the next changedSince. A change made in between is then read twice rather than
 * missed.
 */
#include "RankedOwnerRepo.h"

#include <stdexcept>

namespace {

// rows() reads these by position, so a change of order here must be made there too.
constexpr const char* kColumns = "o.owner_no, o.total_points, o.pig_count, o.name, o.token_hash";

} // namespace

long long RankedOwnerRepo::mark() {
    if (s_.dialect() == Dialect::Postgres) {
        // Every transaction below the oldest one running has ended: what it wrote is seen.
        return s_.query("SELECT pg_snapshot_xmin(pg_current_snapshot())::text::bigint")[0].integer(0);
    }
    // One past the last number given out: 7 gives 8, and a table without a sequence row gives 1.
    return s_.query("SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'owner_changes'), 0) + 1")[0]
        .integer(0);
}

std::vector<RankedOwner> RankedOwnerRepo::rows(const SqlRows& result) const {
    std::vector<RankedOwner> out;
    out.reserve(result.size());
    for (const auto& r : result) {
        RankedOwner o{r.integer(0), r.integer(1), r.integer(2), r.text(3), {}};
        // One malformed hash fails the whole read instead of silently leaving that owner out.
        if (!RankedOwners::decodeHash(r.text(4), o.tokenHash)) {
            throw SqlError("owner " + std::to_string(o.owner) + " has a malformed token hash");
        }
        out.push_back(std::move(o));
    }
    return out;
}

std::vector<RankedOwner> RankedOwnerRepo::page(long long after, long long limit) {
    return rows(s_.query(std::string("SELECT ") + kColumns +
                             " FROM owners o WHERE o.owner_no > $1 AND o.pig_count > 0 ORDER BY o.owner_no LIMIT $2",
                         {after, limit}));
}

// IN yields an owner once, however many change rows it has.
std::vector<RankedOwner> RankedOwnerRepo::changedSince(long long since) {
    const std::string stamp = s_.dialect() == Dialect::Postgres ? "xid >= $1::text::xid8" : "seq >= $1";
    return rows(s_.query(std::string("SELECT ") + kColumns +
                             " FROM owners o WHERE o.pig_count > 0 AND o.owner_no IN "
                             "(SELECT owner_no FROM owner_changes WHERE " +
                             stamp + ")",
                         {since}));
}

void RankedOwnerRepo::forgetBefore(long long mark) {
    s_.query(s_.dialect() == Dialect::Postgres ? "DELETE FROM owner_changes WHERE xid < $1::text::xid8"
                                               : "DELETE FROM owner_changes WHERE seq < $1",
             {mark});
}
