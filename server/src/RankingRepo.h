#pragma once
#include "Sql.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct RankEntry {
    long long owner = 0;
    long long value = 0;
    std::string name;
    long long rank = 0;
};

// An owner's place in a list: the rows around it, and the owner's token hash read in
// the same statement, so that a request for its own place takes one round trip.
struct OwnPlace {
    std::vector<RankEntry> rows; // empty when the owner is not in the list
    std::string tokenHash;       // empty when the owner is not in the list
};

struct BreedEntry {
    long long weight = 0;
    long long owner = 0;
    std::string name;
};

enum class RankList { Points, Pigs, Hunt, EventCourse };

// Ranked lists. A rank is 1 + the number of rows with a higher value, so equal values
// share it; in list order equal values stand by owner number, highest first, so that
// list order is one index order.
//
// Ranks by points and by pigs shipped are read through per-bucket owner counts, so an
// owner's rank is a few short sums however many owners there are.
// A shipment does not update a shared count row (every writer would queue on it): it
// appends +1/-1 rows to rank_deltas, which readers add in and compact() folds into
// rank_buckets from time to time.
class RankingRepo {
public:
    explicit RankingRepo(SqlSession& session) : s_(session) {}

    static constexpr int kTopSize = 100;
    static constexpr int kAbove = 10;
    static constexpr int kBelow = 19;
    // Points: coarse buckets of this width (kind 1), middle ones (kind 5) and one bucket
    // per total (kind 2); pigs shipped: one bucket per count (kind 3); the ranked owners,
    // all in bucket 0 (kind 4). seed.sql of the load benchmark agrees.
    static constexpr long long kPointBucketWidth = 1000;
    static constexpr long long kPointMiddleWidth = 40; // divides the coarse width
    static constexpr long long kPointMiddleKind = 5;
    static constexpr long long kRankedKind = 4;

    // `eventId` and `course` only for RankList::EventCourse.
    std::vector<RankEntry> top(RankList list, long long eventId = 0, long long course = 0);
    // The rows around the owner (kAbove before, kBelow after); the top when the owner
    // is not in the list.
    std::vector<RankEntry> around(RankList list, long long owner, long long eventId = 0, long long course = 0);
    // The rows around the owner without the fall-back to the top.
    OwnPlace ownPlace(RankList list, long long owner, long long eventId = 0, long long course = 0);
    long long rankOf(RankList list, long long value, long long eventId = 0, long long course = 0);
    long long rankedCount(RankList list);
    std::vector<BreedEntry> heaviest(long long breed);
    // The same without the names (from the index alone).
    std::vector<BreedEntry> heaviestUnnamed(long long breed);

    // Called by a shipment (oldPigs 0 = the owner's first shipment).
    void moveBuckets(long long oldPoints, long long newPoints, long long oldPigs, long long newPigs);

    // (kind, bucket) -> the change of its count, for a batch of shipments.
    using BucketDeltas = std::map<std::pair<long long, long long>, long long>;
    static void addMoves(BucketDeltas& deltas, long long oldPoints, long long newPoints, long long oldPigs,
                         long long newPigs);
    void addDeltas(const BucketDeltas& deltas);
    // For each value, how many ranked owners have more points, in one statement.
    std::map<long long, long long> higherByPoints(const std::vector<long long>& values);
    // Folds the appended deltas into the bucket counts; one process at a time (false
    // when another process is at it or there is nothing to fold). Runs inside the
    // caller's transaction.
    bool compact();
    // Gives the space of folded deltas back; outside any transaction.
    void reclaim();

private:
    struct Source;
    static Source source(RankList list, long long eventId, long long course);
    static void assignRanks(std::vector<RankEntry>& rows, long long firstRank, long long firstTies);
    static std::string countsSql(const Source& src, const std::string& v);
    // Statement texts depend on the list only; built once.
    static const std::string& topSql(RankList list);
    static const std::string& aroundSql(RankList list);
    static std::string buildTopSql(RankList list);
    static std::string buildAroundSql(RankList list);
    long long rankIn(const Source& src, long long value);
    // The rank of `value` and how many rows hold it, in one statement.
    std::pair<long long, long long> rankAndTies(const Source& src, long long value);

    SqlSession& s_;
};
