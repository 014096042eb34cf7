// The ranked owners kept in memory answer every own place as the database would.
#include "Crypto.h"
#include "ListOrder.h"
#include "RankedOwners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace {

using Owners = std::map<long long, RankedOwner>;

// The token of owner n is "tok" followed by n, and only its decoded SHA-256 goes into the record;
// the token test relies on this to know which text must match.
RankedOwner owner(long long no, long long points, long long pigs, const std::string& name) {
    RankedOwner o{no, points, pigs, name, {}};
    RankedOwners::decodeHash(crypto::sha256Hex("tok" + std::to_string(no)), o.tokenHash);
    return o;
}

// The list worked out the slow way: every ranked owner sorted, each rank counted.
struct SlowList {
    std::vector<RankEntry> rows;
    // Owners without a shipped pig are dropped whichever list is asked for; `list` only chooses
    // the value to sort by.
    SlowList(const Owners& all, RankList list) {
        for (const auto& [n, o] : all) {
            if (o.pigs > 0) rows.push_back({o.owner, list == RankList::Pigs ? o.pigs : o.points, o.name, 0});
        }
        // Owner numbers are unique, being map keys, so breaking ties by owner leaves one possible
        // order and std::sort being unstable cannot matter.
        std::sort(rows.begin(), rows.end(), [](const RankEntry& a, const RankEntry& b) {
            return a.value != b.value ? a.value > b.value : a.owner > b.owner;
        });
        // Equal values share the rank of the first of them and the next value skips ahead: 500,
        // 500, 300 get ranks 1, 1, 3.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].rank =
                i > 0 && rows[i].value == rows[i - 1].value ? rows[i - 1].rank : static_cast<long long>(i) + 1;
            at[rows[i].owner] = static_cast<std::ptrdiff_t>(i);
        }
    }
    std::map<long long, std::ptrdiff_t> at;
    std::optional<std::vector<RankEntry>> place(long long no) const {
        const auto found = at.find(no);
        if (found == at.end()) return std::nullopt;
        const auto p = found->second;
        // Up to ten rows above the owner, then the owner and up to 19 below, cut at both ends of
        // the list. Position 3 of 38 gives rows 0 to 22, position 0 gives 20 rows.
        return std::vector<RankEntry>(rows.begin() + std::max<std::ptrdiff_t>(0, p - 10),
                                      rows.begin() + std::min<std::ptrdiff_t>(rows.size(), p + 20));
    }
};

// Flattening to text lets one comparison cover owner, value, name and rank, and a failure prints
// both lists. "none" keeps a missing place apart from an empty list.
std::string show(const std::optional<std::vector<RankEntry>>& rows) {
    if (!rows) return "none";
    std::string out;
    for (const auto& e : *rows) {
        out +=
            std::to_string(e.owner) + ":" + std::to_string(e.value) + ":" + e.name + ":" + std::to_string(e.rank) + " ";
    }
    return out;
}

// Every owner, or every `stride`-th by number (a big list's places overlap anyway).
void expectSame(const RankedOwners& kept, const Owners& all, long long stride = 1) {
    for (const RankList list : {RankList::Points, RankList::Pigs}) {
        const SlowList slow(all, list);
        // Goes through unranked owners too, for whom both sides must answer "none".
        for (const auto& [no, o] : all) {
            if (no % stride != 0) continue;
            EXPECT_EQ(show(kept.place(list, no)), show(slow.place(no)))
                << "owner " << no << (list == RankList::Pigs ? " by pigs" : " by points");
        }
    }
}

} // namespace

// Many ties (few distinct values), owners spread over many chunks of numbers, rounds of
// changes that rank new owners, move others and rename some. Every copy keeps answering
// as it was built, also after the next ones are made from it.
TEST(RankedOwners, PlacesMatchASortedListThroughRoundsOfChanges) {
    // The fixed seed makes a failing run repeat with the same standard library.
    std::mt19937_64 random(20261225);
    const auto pick = [&](long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(random);
    };
    Owners all;
    // A number drawn twice overwrites the earlier owner, so fewer than 3000 may remain. About one
    // in seven starts with no pigs and so outside the lists.
    for (int i = 0; i < 3000; ++i) {
        const long long no = pick(2, 30000);
        all[no] = owner(no, pick(0, 40) * 100, pick(0, 6), "N" + std::to_string(no));
    }
    std::vector<RankedOwner> first;
    for (const auto& [no, o] : all) first.push_back(o);
    auto kept = RankedOwners::build(first);
    for (int round = 0; round < 12; ++round) {
        // `before` and `older` are taken as a pair ahead of the changes, so the older copy can be
        // compared with the data it was built from.
        const Owners before = all;
        const auto older = kept;
        std::vector<RankedOwner> changed;
        for (int i = 0; i < 40; ++i) {
            // Every third round draws from all numbers up to 40000, past the starting range, which
            // brings in new owners; the other rounds pick among those already there.
            const long long no =
                round % 3 == 0 ? pick(2, 40000) : std::next(all.begin(), pick(0, all.size() - 1))->first;
            // An owner drawn twice in a round builds on its first change and appears twice in
            // `changed`; the comparison with `all` then expects the later entry to win.
            RankedOwner o = all.count(no) ? all[no] : owner(no, 0, 0, "N" + std::to_string(no));
            // Pigs are only ever added, so this test never takes an owner out of the lists; a new
            // owner who draws 0 here stays unranked.
            o.pigs += pick(0, 2);
            o.points += pick(0, 3) * 100;
            if (pick(0, 4) == 0) o.name = "R" + std::to_string(round) + "-" + std::to_string(no);
            all[no] = o;
            changed.push_back(o);
        }
        kept = kept->with(changed);
        expectSame(*kept, all, 5);
        expectSame(*older, before, 5);
        // Later rounds build on this one, so going on would only repeat the same failure.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(RankedOwners, TheEndsOfTheListAndOwnersNotInIt) {
    Owners all;
    // Owners 2 to 9 tie at 500 points and 10 to 39 have 110 to 139, all with one pig: 38 ranked
    // owners. In the pigs list all 38 tie.
    for (long long no = 2; no < 40; ++no) all[no] = owner(no, no < 10 ? 500 : 100 + no, 1, "N" + std::to_string(no));
    all[50] = owner(50, 0, 0, "Unranked");
    std::vector<RankedOwner> rows;
    for (const auto& [no, o] : all) rows.push_back(o);
    const auto kept = RankedOwners::build(rows);
    EXPECT_EQ(kept->size(), 38u);
    expectSame(*kept, all);
    EXPECT_EQ(kept->place(RankList::Points, 9)->size(), 20u); // first of eight tied at the top: none above
    // Three ways to be absent: known but without pigs, a number next to a known one, and a number
    // far past the highest.
    EXPECT_FALSE(kept->place(RankList::Points, 50));
    EXPECT_FALSE(kept->place(RankList::Points, 51));
    EXPECT_FALSE(kept->place(RankList::Pigs, 1'000'000));
}

TEST(RankedOwners, TokensAreCheckedAgainstTheKeptHash) {
    const auto kept = RankedOwners::build({owner(7, 100, 1, "A")});
    EXPECT_EQ(kept->tokenMatches(7, "tok7"), true);
    EXPECT_EQ(kept->tokenMatches(7, "tok8"), false);
    EXPECT_EQ(kept->tokenMatches(7, ""), false);
    // "tok8" would be the right token for owner 8, so the empty result comes from the owner not
    // being kept, not from a mismatch.
    EXPECT_EQ(kept->tokenMatches(8, "tok8"), std::nullopt);
    std::array<unsigned char, 32> hash{};
    EXPECT_FALSE(RankedOwners::decodeHash("not hex", hash));
    // The right length for 32 bytes but no hex digits, so a length check alone would not reject
    // it.
    EXPECT_FALSE(RankedOwners::decodeHash(std::string(64, 'g'), hash));
}

// The blocks of a list split as they fill and empty as they drain; every position, value
// count and entry stays that of one sorted list.
TEST(ListOrder, BlocksSplitAndDrainAndTheListStaysSorted) {
    std::mt19937_64 random(7);
    const auto pick = [&](long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(random);
    };
    std::map<long long, OrderKey> all; // by owner
    long long nextOwner = 2;
    // Each call uses up a number, so no two keys share an owner and the order has no full ties.
    const auto fresh = [&](long long low, long long high) {
        const long long no = nextOwner++;
        return OrderKey{pick(low, high), no, "N" + std::to_string(no)};
    };
    std::vector<OrderKey> first;
    for (int i = 0; i < 700; ++i) {
        const OrderKey k = fresh(0, 5000);
        all[k.owner] = k;
        first.push_back(k);
    }
    ListOrder list(first);
    // Rounds: a crowd arriving in one narrow range of values (its block splits), a crowd
    // of moves, most of a range leaving.
    for (int round = 0; round < 6; ++round) {
        std::vector<OrderKey> gone;
        std::vector<OrderKey> added;
        if (round % 3 == 0) {
            for (int i = 0; i < 3000; ++i) {
                const OrderKey k = fresh(2000, 2010);
                all[k.owner] = k;
                added.push_back(k);
            }
        } else {
            for (auto& [no, k] : all) {
                // Rounds 2 and 5 remove the values 1000 to 2004, which cuts through the crowd at
                // 2000 to 2010; rounds 1 and 4 move about one key in ten.
                const bool leaves = round % 3 == 2 ? k.value >= 1000 && k.value < 2005 : pick(0, 9) == 0;
                if (!leaves) continue;
                // The key is copied before its value changes, so `gone` names the entry as the
                // list holds it and `added` carries the new one.
                gone.push_back(k);
                if (round % 3 == 1) {
                    k.value = pick(0, 6000);
                    added.push_back(k);
                }
            }
            if (round % 3 == 2) {
                // Erased after the loop, because erasing the current element inside it would
                // invalidate the iterator.
                for (const auto& k : gone) all.erase(k.owner);
            }
        }
        list = list.with(gone, added);
        std::vector<OrderKey> sorted;
        for (const auto& [no, k] : all) sorted.push_back(k);
        std::sort(sorted.begin(), sorted.end(), ListOrder::before);
        // Stops the test on a wrong size, before at(i) could be asked for a position the list does
        // not have.
        ASSERT_EQ(list.size(), sorted.size()) << "round " << round;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(list.at(i).owner, sorted[i].owner) << "round " << round << " at " << i;
            ASSERT_EQ(list.position(sorted[i]), i);
        }
        // Walks from block to block; a range past the end stops at the end.
        for (const auto& [first, last] : std::vector<std::pair<std::size_t, std::size_t>>{
                 {0, sorted.size()}, {100, 400}, {sorted.size() - 5, sorted.size() + 10}, {7, 7}}) {
            std::vector<long long> walked;
            list.each(first, last, [&](std::size_t i, const OrderKey& k) {
                EXPECT_EQ(i, first + walked.size());
                walked.push_back(k.owner);
            });
            std::vector<long long> expected;
            for (std::size_t i = first; i < std::min(last, sorted.size()); ++i) expected.push_back(sorted[i].owner);
            ASSERT_EQ(walked, expected) << "round " << round << " from " << first << " to " << last;
        }
        // Below everything, both edges of the drained range, the top of the crowd, the highest
        // value a move can give, and above everything.
        for (const long long v : {-1LL, 0LL, 1000LL, 2005LL, 2010LL, 6000LL, 7000LL}) {
            const auto higher =
                std::count_if(sorted.begin(), sorted.end(), [&](const OrderKey& k) { return k.value > v; });
            EXPECT_EQ(list.higherThan(v), static_cast<std::size_t>(higher)) << "round " << round << " value " << v;
        }
        // Owners are numbered from 2 and at most 6700 are made, so 999,999 is never in the list.
        EXPECT_FALSE(list.position({1, 999'999, ""}));
    }
}
