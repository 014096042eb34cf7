// The token cache keeps what is used: a stream of one-off look-ups must not push out
// the owners who play all day.
#include "TokenCache.h"

#include <gtest/gtest.h>

namespace {

std::string hashOf(long long owner) { return "h" + std::to_string(owner); }

} // namespace

TEST(TokenCache, AHotSetSurvivesAStreamOfColdOwners) {
    struct Case {
        std::size_t capacity;
        long long hot;
    };
    for (const Case c : {Case{160, 32}, Case{1600, 400}, Case{16, 4}}) {
        SCOPED_TRACE("capacity " + std::to_string(c.capacity));
        TokenCache cache(c.capacity);
        for (long long o = 2; o < 2 + c.hot; ++o) cache.remember(o, hashOf(o));
        long long cold = 1'000'000;
        for (std::size_t round = 0; round < 10 * c.capacity; ++round) {
            cache.remember(cold, hashOf(cold));
            ++cold;
            for (long long o = 2; o < 2 + c.hot; ++o) {
                const auto found = cache.find(o);
                ASSERT_TRUE(found) << "hot owner " << o << " evicted after " << round << " cold owners";
                ASSERT_EQ(*found, hashOf(o));
            }
        }
    }
}

TEST(TokenCache, StaysWithinItsCapacityAndAnswersOnlyWhatItHolds) {
    TokenCache cache(64);
    for (long long o = 2; o < 10'000; ++o) cache.remember(o, hashOf(o));
    int held = 0;
    for (long long o = 2; o < 10'000; ++o) {
        if (const auto h = cache.find(o)) {
            EXPECT_EQ(*h, hashOf(o));
            ++held;
        }
    }
    EXPECT_GT(held, 0);
    EXPECT_LE(held, 64 + 16); // a slot per shard of rounding
    EXPECT_EQ(cache.find(999'999), std::nullopt);
    cache.remember(9'999, "other"); // a known owner keeps its first hash
    if (const auto h = cache.find(9'999)) {
        EXPECT_EQ(*h, hashOf(9'999));
    }
}
