#pragma once
#include "RankedOwners.h"
#include "Sql.h"

#include <vector>

// Reads the ranked owners for the copy kept in memory, and what changed since.
// Every change of an owner's points, pigs or name leaves a row in owner_changes (a
// trigger), stamped so that a reader can ask for everything it may not have seen: on
// PostgreSQL the writing transaction's id, against the oldest transaction still running
// when the reader last looked; on SQLite, which commits one writer after the other, a
// sequence number.
class RankedOwnerRepo {
public:
    explicit RankedOwnerRepo(SqlSession& session) : s_(session) {}

    // Taken before reading: every change this read may miss stands at or after it.
    long long mark();
    // Ranked owners numbered above `after`, in owner order, at most `limit`.
    std::vector<RankedOwner> page(long long after, long long limit);
    // The current rows of the owners changed at or after `since` (ranked ones only; an
    // owner never leaves the list).
    std::vector<RankedOwner> changedSince(long long since);
    // Drops the change rows before `mark` (one at least a few minutes old).
    void forgetBefore(long long mark);

private:
    std::vector<RankedOwner> rows(const SqlRows& result) const;

    SqlSession& s_;
};
