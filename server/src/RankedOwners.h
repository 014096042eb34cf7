#pragma once
#include "ListOrder.h"
#include "RankingRepo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One ranked owner (at least one pig shipped) as the database held it.
struct RankedOwner {
    long long owner = 0;
    long long points = 0;
    long long pigs = 0;
    std::string name;
    std::array<unsigned char, 32> tokenHash{}; // SHA-256 of the owner's token
};

// Every ranked owner in memory, in owner order and in the order of the points and the
// pigs lists, so that an owner's place is a binary search. Never changed once built:
// `with` makes the next one, sharing what the changes do not touch (owners are kept in
// chunks of neighbouring numbers and the lists in blocks, so a handful of changes copies
// a handful of each).
class RankedOwners {
public:
    RankedOwners() = default;
    // `owners` in any order.
    static std::shared_ptr<const RankedOwners> build(std::vector<RankedOwner> owners);
    // The next one with `changed` (the owners' current rows; one no longer ranked leaves).
    std::shared_ptr<const RankedOwners> with(std::vector<RankedOwner> changed) const;

    const RankedOwner* find(long long owner) const;
    // The owner's place as the ranking answers it: kAbove rows before, kBelow after, each
    // with its rank; nothing when the owner is not ranked. Points or Pigs only.
    std::optional<std::vector<RankEntry>> place(RankList list, long long owner) const;
    // Whether `token` is the owner's: nothing when the owner is not here.
    std::optional<bool> tokenMatches(long long owner, std::string_view token) const;
    std::size_t size() const { return byPoints_.size(); }

    // The hex text the database keeps, as bytes; false when it is not 64 hex digits.
    static bool decodeHash(std::string_view hex, std::array<unsigned char, 32>& out);

private:
    static constexpr long long kChunkSpan = 256;
    // One range of owner numbers: the rows in owner order, and where each number's row
    // is (0: none, else its index + 1), since a place looks up 30 owners.
    struct Chunk {
        std::vector<RankedOwner> rows;
        std::array<std::uint16_t, kChunkSpan> slot{};
    };

    static OrderKey key(RankList list, const RankedOwner& o) {
        return {list == RankList::Pigs ? o.pigs : o.points, o.owner, o.name};
    }
    const ListOrder& order(RankList list) const { return list == RankList::Pigs ? byPigs_ : byPoints_; }
    static ListOrder next(const ListOrder& old, RankList list, const std::vector<RankedOwner>& leaving,
                          const std::vector<RankedOwner>& changed);

    std::vector<std::shared_ptr<const Chunk>> chunks_; // by owner / kChunkSpan; null when empty
    ListOrder byPoints_;
    ListOrder byPigs_;
};
