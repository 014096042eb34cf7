// Every endpoint over loopback, against both storage backends.
#include "RankingRepo.h"
#include "SessionPool.h"
#include "TestServer.h"
#include "TextRules.h"

#include <algorithm>
#include <map>
#include <regex>
#include <thread>

namespace {

std::vector<std::string> fields(const std::string& answer) { return text_rules::split(answer, ','); }

// A rank-list answer: count, then owner, value, name, rank per entry.
struct RankRow {
    long long owner, value;
    std::string name;
    long long rank;
};
std::vector<RankRow> rankRows(const std::string& answer) {
    const auto f = fields(answer);
    std::vector<RankRow> rows;
    EXPECT_FALSE(f.empty());
    if (f.empty()) return rows;
    const std::size_t n = std::stoul(f[0]);
    EXPECT_EQ(f.size(), 1 + 4 * n) << answer;
    for (std::size_t i = 0; i < n && 4 + 4 * i < f.size(); ++i) {
        rows.push_back({std::stoll(f[1 + 4 * i]), std::stoll(f[2 + 4 * i]), f[3 + 4 * i], std::stoll(f[4 + 4 * i])});
    }
    return rows;
}

} // namespace

using Protocol = ServerTest;
INSTANTIATE_TEST_SUITE_P(Backends, Protocol, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

TEST_P(Protocol, RegistrationNumbersOwnersFromTwoAndHandsOutATokenOnce) {
    const auto a = registerOwner("Taro");
    const auto b = registerOwner("Hanako");
    EXPECT_EQ(a.no, 2); // 1 stands for "the top of the list" in ranking requests
    EXPECT_EQ(b.no, 3);
    EXPECT_TRUE(std::regex_match(a.token, std::regex("[0-9a-f]{64}")));
    EXPECT_NE(a.token, b.token);
    // Only a hash is kept.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners WHERE token_hash = $1", {a.token}), 0);
    const auto time = server->post("pig/ntimer.php", a.owner() + "&status=ok");
    EXPECT_EQ(time.status, 200);
    EXPECT_TRUE(std::regex_match(time.body, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << time.body;
}

TEST_P(Protocol, TheFirstStartDialogsYenSignIsAcceptedAtRegistration) {
    const auto r = server->post("pig/owners.php", "&uuid=dev-1&owner=%C2%A5en&friend=0");
    ASSERT_EQ(r.status, 200) << r.body;
    const long long no = std::stoll(r.body.substr(0, r.body.find(',')));
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners WHERE owner_no = $1 AND name = $2", {no, std::string("\xC2\xA5"
                                                                                                          "en")}),
              1);
}

TEST_P(Protocol, EncodedAndRawNamesAreTheSameName) {
    const auto r = server->post("pig/owners.php", "&uuid=dev-1&owner=%E3%83%96%E3%82%BF+san&friend=0");
    ASSERT_EQ(r.status, 200);
    const long long no = std::stoll(r.body.substr(0, r.body.find(',')));
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners WHERE owner_no = $1 AND name = $2", {no, std::string("ブタ san")}),
              1);
}

TEST_P(Protocol, BadRegistrationsAreRefusedAndStoreNothing) {
    const char* bodies[] = {
        "&uuid=dev&owner=&friend=0",
        "&uuid=dev&owner=aaaaaaaaaaaaaaaaaaaaa&friend=0",
        "&uuid=dev&owner=a%2Cb&friend=0",
        "&uuid=dev&owner=a%26b&friend=0",
        "&uuid=&owner=Taro&friend=0",
        "&uuid=dev&owner=Taro&friend=x",
        "&uuid=dev&owner=Ta%FFro&friend=0", // not UTF-8: PostgreSQL would refuse it with a 500
        "&uuid=dev&owner=Ta%C3&friend=0",
        "&uuid=dev&owner=Ta%09ro&friend=0",
        "&uuid=dev&owner=Ta%E2%80%AEro&friend=0", // right-to-left override
        "&uuid=dev&owner=Ta%E2%80%A8ro&friend=0", // line separator
    };
    for (const char* body : bodies) {
        EXPECT_EQ(server->post("pig/owners.php", body).status, 400) << body;
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners"), 0);
    EXPECT_EQ(registerOwner("Taro").no, 2);
}

TEST_P(Protocol, RequestsNamingAnOwnerWithoutItsTokenAreRefusedAndChangeNothing) {
    const auto a = registerOwner("Taro");
    const auto b = registerOwner("Jiro");
    runAdmin({"gift", "send", "--owner", std::to_string(a.no), "--kind", "rare", "--amount", "2", "--message", "hi"});
    const std::string no = std::to_string(a.no);
    const std::string requests[][2] = {
        {"pig/ntimer.php", "&owner=" + no + "&status=ok"},
        {"pig/news.php", "&owner=" + no + "&status=ok"},
        {"pig/notice_and_new.php", "&owner=" + no + "&status=ok"},
        {"pig/owabi.php", "&owner=" + no},
        {"pig/adChange.php", "&owner=" + no},
        {"pig/event_result.php", "&owner=" + no + "&eventRank=1"},
        {"pig/event_result2.php", "&owner=" + no + "&eventRank=1"},
        {"pig/bye.php",
         "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&nType=0&weight=133&food=1&price=1300&owner=" + no},
        {"pig/ranking_103.php", "&selectRank=1&owner=" + no},
        {"pig/owner_name.php", "&ownerNo=" + no + "&owner=Thief"},
        {"pig/event_entry.php", "&ownerNo=" + no + "&eventRank=1"},
        {"pig/hunt_ranking.php", "&ownerNo=" + no + "&score=50&rand=1"},
    };
    for (const auto& [path, body] : requests) {
        EXPECT_EQ(server->post(path, body).status, 403) << path << " without token";
        EXPECT_EQ(server->post(path, body + b.auth()).status, 403) << path << " with another owner's token";
        EXPECT_EQ(server->post(path, body + "&token=").status, 403) << path << " with an empty token";
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments"), 0);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners WHERE name = 'Taro' AND hunt_score = 0"), 1);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM gift_deliveries"), 0);
    // An owner number that was never handed out is refused the same way.
    EXPECT_EQ(server->post("pig/owabi.php", "&owner=999" + a.auth()).status, 403);
}

TEST_P(Protocol, ARankedOwnersOwnPlaceNeedsItsTokenAlsoInAProcessThatHasNotSeenIt) {
    const auto a = registerOwner("Taro");
    const auto b = registerOwner("Jiro");
    ASSERT_EQ(ship(a, 1, 3, 133, 1300).status, 200);
    ASSERT_EQ(ship(b, 1, 3, 133, 400).status, 200);
    ASSERT_EQ(ship(b, 2, 3, 133, 400).status, 200); // b: fewer points, more pigs
    const std::string own = "&owner=" + std::to_string(a.no);
    const struct {
        std::string body;
        int status;
        long long first; // the owner listed first when answered
    } cases[] = {
        {"&selectRank=1" + own, 403, 0},
        {"&selectRank=1" + own + b.auth(), 403, 0},
        {"&selectRank=1" + own + "&token=", 403, 0},
        {"&selectRank=3" + own + b.auth(), 403, 0},
        {"&selectRank=1" + own + a.auth(), 200, a.no},
        {"&selectRank=3" + own + a.auth() + "&rand=2", 200, b.no},
    };
    for (const auto& c : cases) {
        // A new process has cached no token: the check relies on what the database holds.
        server = std::make_unique<TestServer>(db->url(), offset);
        const auto r = server->post("pig/ranking_103.php", c.body);
        EXPECT_EQ(r.status, c.status) << c.body;
        if (c.status != 200) continue;
        const auto rows = rankRows(r.body);
        ASSERT_EQ(rows.size(), 2u) << r.body;
        EXPECT_EQ(rows[0].owner, c.first) << c.body;
        EXPECT_EQ(rows[0].rank, 1);
        EXPECT_EQ(rows[1].rank, 2);
    }
}

TEST_P(Protocol, AShipmentAnswersItsFiguresAndSettlementAndARepeatCountsOnce) {
    const auto a = registerOwner("Taro");
    const auto first = ship(a, 7, 3, 133, 1300);
    ASSERT_EQ(first.status, 200) << first.body;
    const auto f = fields(first.body);
    ASSERT_EQ(f.size(), 8u) << first.body;
    EXPECT_EQ(f[1], "1");    // weight rank
    EXPECT_EQ(f[2], "1");    // price rank
    EXPECT_EQ(f[3], "1300"); // owner's total points
    EXPECT_EQ(f[4], "1");    // owner rank
    EXPECT_EQ(f[5], "1");    // ranked owners
    EXPECT_EQ(f[6], "133");  // settled weight
    EXPECT_EQ(f[7], "1300"); // settled price
    const auto again = ship(a, 7, 3, 133, 1300);
    EXPECT_EQ(again.body, first.body);
    // The same pig reported heavier (its first answer lost, then it grew): still the
    // first settlement, and the ranking keeps the one row.
    EXPECT_EQ(ship(a, 7, 3, 151, 1500).body, first.body);
    EXPECT_EQ(db->count("SELECT weight FROM shipments WHERE pig_no = 7"), 133);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments"), 1);
    EXPECT_EQ(db->count("SELECT total_points FROM owners WHERE owner_no = $1", {a.no}), 1300);
    // Another pig counts on.
    EXPECT_EQ(fields(ship(a, 8, 3, 133, 1000).body)[3], "2300");
}

TEST_P(Protocol, ShipmentsBreakingTheRulesAreRefusedAndStoreNothing) {
    const auto a = registerOwner("Taro");
    const std::string base = "&nType=0&rand=1" + a.owner();
    const std::string bodies[] = {
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1&price=1301",                 // above maxPrice
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=125&food=1&price=781",                  // above 0.6 x 1300
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1 2 3 4 5 6 7 8 9&price=2300", // 9 meals
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=55&weight=133&food=1 2 3 4 5 6 7 8 9 10&price=13000", // no event
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=79&weight=133&food=1&price=10", // no such breed
        "&pigNo=1&arrival=2026-02-30 10:00:00&bType=3&weight=133&food=1&price=10",  // no such date
        "&pigNo=1&arrival=yesterday&bType=3&weight=133&food=1&price=10",
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1  2&price=10", // empty meal
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1 x&price=10",
        "&pigNo=0&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1&price=10",
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1&price=-5",
        "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&weight=133&food=1", // no price
    };
    for (const auto& body : bodies) {
        EXPECT_EQ(server->post("pig/bye.php", body + base).status, 400) << body;
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments"), 0);
    EXPECT_EQ(db->count("SELECT total_points FROM owners"), 0);
    // The same pigs at their allowed prices go through.
    EXPECT_EQ(ship(a, 1, 3, 125, 780).status, 200);
    EXPECT_EQ(ship(a, 2, 3, 133, 2300, "1 2 3 4 5 6 7 8 9 10").status, 200);
    EXPECT_EQ(ship(a, 3, 900, 133, 300).status, 200);
}

// National ranks stop at the 1000th place; a report far below it is told 0 without being
// counted, and one near it still gets its exact place.
TEST_P(Protocol, NationalRanksAreExactUpToTheLastShownPlaceAndZeroBelow) {
    const auto a = registerOwner("A");
    db->session().script(
        "INSERT INTO shipments (owner_no, pig_no, arrival, b_type, n_type, weight, food, price, shipped_at) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "SELECT 99999999, i, 'seeded', 3, 0, 99 + i, '', 100 + i, 0 FROM n");
    const auto expected = [&](const std::string& higher, long long value) {
        const long long n = db->count("SELECT COUNT(*) FROM shipments WHERE " + higher, {value});
        return std::to_string(n < 1000 ? n + 1 : 0);
    };
    const struct {
        long long weight, price;
    } reports[] = {{133, 600}, {133, 1050}, {99, 50}, {102, 103}, {100, 100}, {120, 101}, {133, 1100}, {101, 102}};
    long long pig = 0;
    for (const auto& r : reports) {
        SCOPED_TRACE(std::to_string(r.weight) + " kg, " + std::to_string(r.price));
        const std::string byWeight = expected("b_type = 3 AND weight > $1", r.weight);
        const std::string byPrice = expected("price > $1", r.price);
        const auto answer = fields(ship(a, ++pig, 3, r.weight, r.price).body);
        ASSERT_EQ(answer.size(), 8u) << answer[0];
        EXPECT_EQ(answer[1], byWeight);
        EXPECT_EQ(answer[2], byPrice);
    }
}

TEST_P(Protocol, EqualTotalsShareARank) {
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    const auto c = registerOwner("C");
    ship(a, 1, 3, 133, 1200);
    ship(b, 1, 3, 133, 1200);
    const auto last = fields(ship(c, 1, 3, 133, 1000).body);
    EXPECT_EQ(last[4], "3");
    EXPECT_EQ(last[5], "3");
    const auto top = rankRows(server->post("pig/ranking_103.php", "&selectRank=1&owner=1").body);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].owner, b.no); // equal totals: the higher owner number first
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(top[1].owner, a.no);
    EXPECT_EQ(top[1].rank, 1);
    EXPECT_EQ(top[2].owner, c.no);
    EXPECT_EQ(top[2].rank, 3);
    EXPECT_EQ(top[2].value, 1000);
    EXPECT_EQ(top[2].name, "C");
    // The pigs-shipped ranking: everybody shipped one pig.
    const auto pigs = rankRows(server->post("pig/ranking_103.php", "&selectRank=3&owner=1&rand=4").body);
    ASSERT_EQ(pigs.size(), 3u);
    for (const auto& r : pigs) EXPECT_EQ(r.rank, 1);
}

TEST_P(Protocol, OwnPlaceReturnsTheRowsAroundTheOwnerWithTheirRanks) {
    // 40 owners; totals come in pairs so that ties run through the window.
    std::vector<TestOwner> owners;
    std::map<long long, long long> totals;
    for (int i = 0; i < 40; ++i) {
        owners.push_back(registerOwner("O" + std::to_string(i)));
        const long long price = 100 + 10 * (i / 2);
        ASSERT_EQ(ship(owners.back(), 1, 3, 133, price).status, 200);
        totals[owners.back().no] = price;
    }
    const auto expectedRank = [&](long long value) {
        return 1 + std::count_if(totals.begin(), totals.end(), [&](const auto& t) { return t.second > value; });
    };
    const TestOwner& me = owners[24]; // rank 15 of 40
    const auto rows = rankRows(server->post("pig/ranking_103.php", "&selectRank=1" + me.owner()).body);
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows[10].owner, me.no);        // ten rows above the owner
    EXPECT_EQ(rows[9].owner, owners[25].no); // its equal, listed first by the higher number
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value, totals[rows[i].owner]);
        EXPECT_EQ(rows[i].rank, expectedRank(rows[i].value)) << "row " << i;
        if (i > 0) {
            EXPECT_LE(rows[i].value, rows[i - 1].value);
            if (rows[i].value == rows[i - 1].value) {
                EXPECT_LT(rows[i].owner, rows[i - 1].owner);
            }
        }
    }
    // At the head of the list the window starts at rank 1.
    const auto head = rankRows(server->post("pig/ranking_103.php", "&selectRank=1" + owners[39].owner()).body);
    ASSERT_GE(head.size(), 2u);
    EXPECT_EQ(head[0].owner, owners[39].no);
    EXPECT_EQ(head[1].owner, owners[38].no);
    EXPECT_EQ(head[0].rank, 1);
    EXPECT_EQ(head[1].rank, 1);
    // An owner who never shipped is not ranked and gets the top of the list.
    const auto fresh = registerOwner("Fresh");
    const auto top = rankRows(server->post("pig/ranking_103.php", "&selectRank=1" + fresh.owner()).body);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front().rank, 1);
}

TEST_P(Protocol, OwnPlaceRanksHoldAcrossPointBucketsBeforeAndAfterFolding) {
    // Totals over several buckets of 1000 points and of 40, with ties, some within one
    // bucket of 40 (2395, 2399); the window of the owner at 1000 starts at 2001, whose tie
    // partner stands just above the window.
    const long long totals[] = {3050, 2940, 2800, 2800, 2650, 2500, 2399, 2395, 2390, 2210, 2001, 2001, 2000, 1999,
                                1880, 1880, 1700, 1500, 1320, 1200, 1001, 999,  1000, 1000, 870,  600,  450};
    std::vector<TestOwner> owners;
    std::string lastAnswer;
    for (const long long total : totals) {
        owners.push_back(registerOwner("R" + std::to_string(owners.size())));
        for (long long left = total, pig = 1; left > 0; left -= 1000, ++pig) {
            const auto r = ship(owners.back(), pig, 3, 133, std::min(left, 1000LL));
            ASSERT_EQ(r.status, 200) << r.body;
            lastAnswer = r.body;
        }
    }
    const auto expectedRank = [&](long long value) {
        return 1 + std::count_if(std::begin(totals), std::end(totals), [&](long long t) { return t > value; });
    };
    EXPECT_EQ(fields(lastAnswer).at(4), std::to_string(expectedRank(450)));
    const TestOwner& me = owners[23]; // 1000, listed before its equal owners[22]
    const auto check = [&] {
        for (const long long total : totals) {
            EXPECT_EQ(RankingRepo(db->session()).rankOf(RankList::Points, total), expectedRank(total)) << total;
        }
        const auto rows = rankRows(server->post("pig/ranking_103.php", "&selectRank=1" + me.owner()).body);
        ASSERT_EQ(rows.size(), 10u + 1 + 5);
        EXPECT_EQ(rows[0].value, 2001);
        EXPECT_EQ(rows[10].owner, me.no);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].rank, expectedRank(rows[i].value)) << "row " << i;
    };
    check();
    inTransaction(db->session(), [&] { RankingRepo(db->session()).compact(); });
    ASSERT_EQ(db->count("SELECT COUNT(*) FROM rank_deltas"), 0);
    check();
}

TEST_P(Protocol, BreedRankingListsTheHeaviestFirst) {
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    ship(a, 1, 4, 170, 10);
    ship(b, 1, 4, 180, 10);
    ship(a, 2, 4, 175, 10);
    ship(a, 3, 5, 200, 10);
    EXPECT_EQ(
        server->post("pig/ranking_103.php", "&bType=4").body,
        "3,180," + std::to_string(b.no) + ",B,175," + std::to_string(a.no) + ",A,170," + std::to_string(a.no) + ",A");
    EXPECT_EQ(server->post("pig/ranking_103.php", "&bType=6&rand=3").body, "0");
    EXPECT_EQ(server->post("pig/ranking_103.php", "&bType=79").status, 400);
}

// The top lists and the heaviest of a breed are kept in memory; every shipment and name
// change of the server drops them, so its players never see a list older than their own report.
TEST_P(Protocol, ListsKeptInMemoryFollowEveryShipmentAndNameChange) {
    server.reset();
    server = std::make_unique<TestServer>(db->url(), 0, [](ServerOptions& o) {
        o.maintenancePollMs = 60'000;
        o.listCacheMs = 60'000;
    });
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    const std::string an = std::to_string(a.no);
    const std::string bn = std::to_string(b.no);
    const auto lists = [&] {
        return std::vector<std::string>{server->post("pig/ranking_103.php", "&selectRank=1&owner=1&rand=1").body,
                                        server->post("pig/ranking_103.php", "&selectRank=3&owner=1").body,
                                        server->post("pig/ranking_103.php", "&bType=4&rand=2").body};
    };
    ASSERT_EQ(ship(a, 1, 4, 170, 10).status, 200);
    EXPECT_EQ(lists(), (std::vector<std::string>{"1," + an + ",10,A,1", "1," + an + ",1,A,1", "1,170," + an + ",A"}));
    // Changed behind the server's back: the kept lists still show the old name...
    db->session().query("UPDATE owners SET name = 'Hidden' WHERE owner_no = $1", {a.no});
    EXPECT_EQ(lists()[0], "1," + an + ",10,A,1");
    // ...until a shipment of this server drops them.
    ASSERT_EQ(ship(b, 1, 4, 180, 20).status, 200);
    EXPECT_EQ(lists(), (std::vector<std::string>{"2," + bn + ",20,B,1," + an + ",10,Hidden,2",
                                                 "2," + bn + ",1,B,1," + an + ",1,Hidden,1",
                                                 "2,180," + bn + ",B,170," + an + ",Hidden"}));
    ASSERT_EQ(server->post("pig/owner_name.php", "&ownerNo=" + bn + "&owner=Bee" + b.auth()).status, 200);
    EXPECT_EQ(lists()[2], "2,180," + bn + ",Bee,170," + an + ",Hidden");
    // What the database thread refuses is refused as well while answers come from memory.
    EXPECT_EQ(server->post("pig/ranking_103.php", "&bType=79").status, 400);
    EXPECT_EQ(server->post("pig/ranking_103.php", "&selectRank=1&owner=1&rand=10").status, 400);
    EXPECT_EQ(server->post("pig/ntimer.php", "&owner=" + bn + a.auth()).status, 403);
    EXPECT_EQ(server->post("pig/ntimer.php", b.owner()).status, 200);

    // A full heaviest list is kept through a shipment lighter than its last entry, and
    // dropped by one heavier.
    db->session().query(
        "INSERT INTO shipments (owner_no, pig_no, arrival, b_type, n_type, weight, food, price, shipped_at) "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
        "SELECT $1, 1000 + i, 'seeded', 5, 0, 149 + i, '', 0, 0 FROM n",
        {a.no});
    const auto heaviest5 = [&] { return fields(server->post("pig/ranking_103.php", "&bType=5").body); };
    ASSERT_EQ(heaviest5().size(), 301u);
    db->session().query("UPDATE owners SET name = 'Later' WHERE owner_no = $1", {a.no});
    ASSERT_EQ(ship(b, 2, 5, 150, 10).status, 200); // as heavy as the last: stands after it
    EXPECT_EQ(heaviest5()[3], "Hidden");
    ASSERT_EQ(ship(b, 3, 5, 151, 10).status, 200);
    const auto changed = heaviest5();
    ASSERT_EQ(changed.size(), 301u);
    EXPECT_EQ(changed[3], "Later");
    EXPECT_EQ(changed[298], "151");
    EXPECT_EQ(changed[300], "Bee");
}

// The own places come from the ranked owners kept in memory. A name changed behind the
// server's back with its change row removed stays unseen by them, which tells an answer
// from memory (the old name) from one of the database. Shipments and name changes of the
// server show at once; a change of another writer within the lifetime.
TEST_P(Protocol, OwnPlacesKeptInMemoryFollowShipmentsAndNameChanges) {
    server.reset();
    server = std::make_unique<TestServer>(db->url(), 0, [](ServerOptions& o) {
        o.maintenancePollMs = 60'000;
        o.listCacheMs = 1500;
    });
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    const auto c = registerOwner("C");
    ASSERT_EQ(ship(a, 1, 4, 170, 10).status, 200);
    ASSERT_EQ(ship(b, 1, 4, 170, 20).status, 200);
    ASSERT_EQ(ship(c, 1, 4, 170, 30).status, 200);
    const auto place = [&](const TestOwner& o, int select) {
        return server->post("pig/ranking_103.php", "&selectRank=" + std::to_string(select) + o.owner() + "&rand=3")
            .body;
    };
    // C's name is changed and its change row removed: the kept owners go on showing the
    // one before.
    SqlSession& direct = db->session();
    std::string hidden;
    const auto hide = [&](const std::string& name) {
        direct.begin();
        direct.query("UPDATE owners SET name = $1 WHERE owner_no = $2", {name, c.no});
        direct.query(GetParam() == Backend::Postgres
                         ? "DELETE FROM owner_changes WHERE xid = pg_current_xact_id()"
                         : "DELETE FROM owner_changes WHERE seq = (SELECT MAX(seq) FROM owner_changes)");
        direct.commit();
        hidden = name;
    };
    // owner:value:rank, and whether C's name says the answer came from memory.
    const auto read = [&](const TestOwner& o, int select, bool* fromMemory = nullptr) {
        std::string out;
        for (const auto& r : rankRows(place(o, select))) {
            out += std::to_string(r.owner) + ":" + std::to_string(r.value) + ":" + std::to_string(r.rank) + " ";
            if (r.owner == c.no && fromMemory) *fromMemory = r.name != hidden;
        }
        return out;
    };
    const auto awaitMemory = [&] {
        bool fromMemory = false;
        for (int i = 0; i < 300 && !fromMemory; ++i) {
            read(a, 1, &fromMemory);
            if (!fromMemory) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return fromMemory;
    };
    const auto n = [](const TestOwner& o) { return std::to_string(o.no); };
    // A refresh still reading C's shipment may take the first hidden name; not a second.
    hide("Hidden1");
    if (!awaitMemory()) hide("Hidden2");
    ASSERT_TRUE(awaitMemory()) << "the own places never came from memory";
    EXPECT_EQ(read(a, 1), n(c) + ":30:1 " + n(b) + ":20:2 " + n(a) + ":10:3 ");

    // A shipment of this server: its answer and every place after it agree at once.
    ASSERT_EQ(ship(a, 2, 4, 170, 25).status, 200);
    EXPECT_EQ(read(b, 1), n(a) + ":35:1 " + n(c) + ":30:2 " + n(b) + ":20:3 ");
    EXPECT_EQ(read(b, 3), n(a) + ":2:1 " + n(c) + ":1:2 " + n(b) + ":1:2 ");
    // A name change of this server.
    ASSERT_EQ(server->post("pig/owner_name.php", "&ownerNo=" + n(b) + "&owner=Bee" + b.auth()).status, 200);
    EXPECT_EQ(rankRows(place(a, 1)).at(2).name, "Bee");
    EXPECT_EQ(rankRows(place(a, 3)).at(2).name, "Bee");
    // Refused as the database thread refuses.
    EXPECT_EQ(server->post("pig/ranking_103.php", "&selectRank=1&owner=" + n(a) + b.auth()).status, 403);
    EXPECT_EQ(server->post("pig/ranking_103.php", "&selectRank=2" + a.owner()).status, 400);

    // Back in memory once caught up, then a write behind the server's back (as of
    // another process) shows within the lifetime.
    ASSERT_TRUE(awaitMemory());
    direct.query("UPDATE owners SET total_points = 40 WHERE owner_no = $1", {b.no});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string seen;
    bool fromMemory = false;
    while (std::chrono::steady_clock::now() < until &&
           (seen = read(a, 1, &fromMemory)) != n(b) + ":40:1 " + n(a) + ":35:2 " + n(c) + ":30:3 ") {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(seen, n(b) + ":40:1 " + n(a) + ":35:2 " + n(c) + ":30:3 ");
    EXPECT_TRUE(fromMemory);
}

TEST_P(Protocol, NewspaperOfASeededDay) {
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    restartAt("2030-03-08 12:00:00");
    ship(a, 1, 3, 133, 500);
    ship(a, 2, 3, 133, 500);
    restartAt("2030-03-09 09:00:00");
    const auto c = registerOwner("C");
    // 250 pigs: the national count runs from 3 to 252, so pigs 100 and 200 are lucky.
    for (int i = 0; i < 250; ++i) {
        const TestOwner& who = i % 2 ? b : c;
        const long long price = i == 10 ? 1290 : (i == 20 || i == 30) ? 1280 : 100;
        ASSERT_EQ(ship(who, 100 + i, 3, 133, price).status, 200);
    }
    restartAt("2030-03-10 06:59:00");
    const auto early = fields(server->post("pig/news.php", a.owner() + "&status=ok").body);
    ASSERT_GE(early.size(), 3u);
    EXPECT_EQ(early[0], "2"); // still the paper issued on the 9th, about the 8th

    restartAt("2030-03-10 07:00:00");
    const std::string paper = server->post("pig/news.php", a.owner() + "&status=ok").body;
    const std::string C = std::to_string(c.no), B = std::to_string(b.no);
    EXPECT_EQ(paper,
              "250,248,3,3,"
              "1290,3," +
                  C +
                  ",1,C,"
                  "1280,3," +
                  C +
                  ",2,C,"
                  "1280,3," +
                  C +
                  ",2,C,"
                  "2,"
                  "3,100," +
                  B +
                  ",100,B," // national pig 100 is the day's 98th: index 97, owner B
                  "3,100," +
                  B + ",200,B");
    // Every later request that day gets the same paper, also after new shipments.
    ship(a, 999, 3, 133, 1300);
    EXPECT_EQ(server->post("pig/news.php", a.owner() + "&status=ok").body, paper);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM papers"), 2);
}

TEST_P(Protocol, EmptyDayGivesAnEmptyPaper) {
    const auto a = registerOwner("A");
    // The paper reports the day before: the owner registered today is not counted yet.
    EXPECT_EQ(server->post("pig/news.php", a.owner() + "&status=ok").body, "0,0,0,0,0");
}

TEST_P(Protocol, GiftsReachTheirOwnersOnce) {
    // A client that does not confirm: each gift counts as delivered once handed out.
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    runAdmin({"gift", "send", "--owner", std::to_string(a.no), "--kind", "point", "--amount", "300", "--message",
              "Sorry/for the wait"});
    EXPECT_EQ(server->post("pig/owabi.php", a.owner()).body, "1,point,300,Sorry/for the wait,1");
    EXPECT_EQ(server->post("pig/owabi.php", a.owner()).body, "0");
    EXPECT_EQ(server->post("pig/owabi.php", "&owner=" + std::to_string(b.no) + b.auth()).body, "0");

    restartAt("2030-01-01 10:00:00");
    runAdmin({"gift", "send", "--all", "--kind", "rare", "--amount", "1", "--message", "Thanks"});
    restartAt("2030-01-01 11:00:00");
    const auto late = registerOwner("Late");
    for (const auto* o : {&a, &b}) {
        EXPECT_EQ(server->post("pig/owabi.php", "&owner=" + std::to_string(o->no) + o->auth()).body,
                  "1,rare,1,Thanks,2");
        EXPECT_EQ(server->post("pig/owabi.php", "&owner=" + std::to_string(o->no) + o->auth()).body, "0");
    }
    EXPECT_EQ(server->post("pig/owabi.php", "&owner=" + std::to_string(late.no) + late.auth()).body, "0");
    // Texts that would break the comma layout are refused by the command.
    EXPECT_NE(
        runAdmin({"gift", "send", "--all", "--kind", "rare", "--amount", "1", "--message", "a,b"}, 2).find("comma"),
        std::string::npos);
}

TEST_P(Protocol, AGiftIsHandedOutUntilTheClientConfirmsIt) {
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    runAdmin(
        {"gift", "send", "--owner", std::to_string(a.no), "--kind", "point", "--amount", "300", "--message", "One"});
    runAdmin({"gift", "send", "--all", "--kind", "rare", "--amount", "2", "--message", "Two"});
    const auto ask = [&](const TestOwner& o, const std::string& got) {
        return server->post("pig/owabi.php", o.owner() + "&owabi_got=" + got).body;
    };
    // An answer lost on the way: the same gift comes again.
    EXPECT_EQ(ask(a, "0"), "1,point,300,One,1");
    EXPECT_EQ(ask(a, "0"), "1,point,300,One,1");
    // Another owner's confirmation, or one of a gift not addressed to the asker, changes nothing.
    EXPECT_EQ(ask(b, "1"), "1,rare,2,Two,2");
    EXPECT_EQ(ask(a, "1"), "1,rare,2,Two,2");
    // A repeated confirmation (its answer lost) is harmless.
    EXPECT_EQ(ask(a, "1"), "1,rare,2,Two,2");
    EXPECT_EQ(ask(a, "2"), "0");
    EXPECT_EQ(ask(b, "2"), "0");
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM gift_deliveries"), 3);
    EXPECT_EQ(server->post("pig/owabi.php", a.owner() + "&owabi_got=x").status, 400);
}

TEST_P(Protocol, GiftCommandsRefuseWhatNoPlayerWouldSee) {
    const auto a = registerOwner("A");
    const std::string owner = std::to_string(a.no);
    const struct {
        std::vector<std::string> words;
        const char* says;
    } refused[] = {
        {{"gift", "send", "--owner", owner, "--kind", "contact", "--amount", "0", "--message", "Hello"}, "--amount"},
        {{"gift", "send", "--owner", owner, "--kind", "point", "--amount", "0", "--message", "Hello"}, "--amount"},
        {{"gift", "send", "--owner", "99", "--kind", "point", "--amount", "5", "--message", "Hello"}, "no owner 99"},
        {{"gift", "send", "--owner", owner, "--kind", "point", "--amount", "5", "--message", ""}, "--message"},
        {{"gift", "send", "--all", "--owner", owner, "--kind", "point", "--amount", "5", "--message", "Hi"}, "--all"},
        {{"gift", "send", "--owner", owner, "--kind", "point", "--amount", "5", "--message", "Hi", "--url", "x"},
         "unknown option --url"},
        {{"gift", "send", "now", "--owner", owner, "--kind", "point", "--amount", "5", "--message", "Hi"}, "\"now\""},
        {{"notice", "withdraw", "1", "2"}, "\"2\""},
        {{"notice", "list", "--all"}, "unknown option --all"},
        {{"maintenance", "on", "--force", "yes"}, "unknown option --force"},
        {{"summary", "today"}, "\"today\""},
    };
    for (const auto& r : refused) {
        const std::string err = runAdmin(r.words, 2);
        EXPECT_NE(err.find(r.says), std::string::npos) << err;
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM gifts"), 0);
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM notices"), 0);
    // A contact needs no amount: the game is given one so that it opens the message.
    runAdmin({"gift", "send", "--owner", owner, "--kind", "contact", "--message", "Hello", "--clock-offset", "0"});
    EXPECT_EQ(server->post("pig/owabi.php", a.owner()).body, "1,contact,1,Hello,1");
}

TEST_P(Protocol, MaintenanceAnswersEveryEndpoint) {
    const auto a = registerOwner("A");
    runAdmin({"maintenance", "on"});
    const char* paths[] = {"pig/owners.php",         "pig/ntimer.php",        "pig/news.php",
                           "pig/notice_and_new.php", "pig/owabi.php",         "pig/adChange.php",
                           "pig/event_result.php",   "pig/event_result2.php", "pig/bye.php",
                           "pig/ranking_103.php",    "pig/owner_name.php",    "pig/event_entry.php",
                           "pig/hunt_ranking.php"};
    for (const char* path : paths) {
        const auto r = server->post(path, a.owner() + "&ownerNo=" + std::to_string(a.no));
        EXPECT_EQ(r.status, 200) << path;
        EXPECT_EQ(r.body, "-9999") << path;
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners"), 1);
    runAdmin({"maintenance", "off"});
    EXPECT_EQ(server->post("pig/adChange.php", a.owner()).body, "0");
}

TEST_P(Protocol, NoticesAndNames) {
    const auto a = registerOwner("A");
    EXPECT_EQ(server->post("pig/notice_and_new.php", a.owner() + "&status=ok").body, "0");
    runAdmin({"notice", "add", "--comment", "New breeds/arrive today", "--url", "https://example.com/news"});
    EXPECT_EQ(server->post("pig/notice_and_new.php", a.owner() + "&status=ok").body,
              "1,New breeds/arrive today,https://example.com/news");

    EXPECT_EQ(server->post("pig/owner_name.php", "&ownerNo=" + std::to_string(a.no) + "&owner=ブタ王" + a.auth()).body,
              "1");
    EXPECT_EQ(server->post("pig/owner_name.php", "&ownerNo=" + std::to_string(a.no) + "&owner=A%26B" + a.auth()).status,
              400);
    for (const char* refused : {"A%FFB", "A%01B", "A%E2%80%AEB", "A%E2%80%A9B"})
        EXPECT_EQ(
            server->post("pig/owner_name.php", "&ownerNo=" + std::to_string(a.no) + "&owner=" + refused + a.auth())
                .status,
            400)
            << refused;
    // The yen sign: refused by the name change, as the options scene refuses it.
    EXPECT_EQ(
        server->post("pig/owner_name.php", "&ownerNo=" + std::to_string(a.no) + "&owner=%C2%A5en" + a.auth()).status,
        400);
    ship(a, 1, 3, 133, 10);
    EXPECT_EQ(rankRows(server->post("pig/ranking_103.php", "&selectRank=1&owner=1").body).at(0).name, "ブタ王");
}

TEST_P(Protocol, HuntRankingKeepsEachOwnersBestStreak) {
    const auto a = registerOwner("A");
    const auto b = registerOwner("B");
    restartAt("2030-01-01 00:00:00"); // long enough after the registrations to have played the streaks
    const auto hunt = [&](const TestOwner& o, int score) {
        return rankRows(server
                            ->post("pig/hunt_ranking.php", "&ownerNo=" + std::to_string(o.no) +
                                                               "&score=" + std::to_string(score) + "&rand=2" + o.auth())
                            .body);
    };
    hunt(a, 12);
    auto rows = hunt(b, 12);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].rank, 1);
    EXPECT_EQ(rows[1].rank, 1);
    rows = hunt(a, 5); // a worse run keeps the best
    EXPECT_EQ(rows[0].value, 12);
    EXPECT_EQ(server->post("pig/hunt_ranking.php", "&ownerNo=" + std::to_string(a.no) + "&score=-1" + a.auth()).status,
              400);
}

TEST_P(Protocol, WebPagesInBothLanguages) {
    const struct {
        const char* target;
        const char* text;
    } cases[] = {
        {"pig/support.php?l=en", "Support"}, {"pig/support.php?l=ja", "サポート"},
        {"pig/credit.php?l=en", "Credits"},  {"pig/credit.php?l=ja", "クレジット"},
        {"pig/rule.php?l=en", "Rules"},      {"pig/rule.php?l=ja", "ルール"},
        {"pig/event/?l=ja", "イベント"},     {"pig/event/?l=en", "No event is running"},
    };
    for (const auto& c : cases) {
        const auto r = server->get(c.target);
        EXPECT_EQ(r.status, 200) << c.target;
        EXPECT_NE(r.body.find(c.text), std::string::npos) << c.target;
    }
    EXPECT_EQ(server->get("pig/nothing.php").status, 404);
    EXPECT_EQ(server->get("pig/ntimer.php").status, 405);
    EXPECT_EQ(server->get("pig/ping").body, "ok");
}

TEST_P(Protocol, OperatorSummaryAndWithdrawnNotices) {
    restartAt("2030-02-01 09:00:00");
    const auto a = registerOwner("A");
    ship(a, 1, 3, 133, 1300);
    ship(a, 2, 3, 133, 700);
    const std::string summary = runAdmin({"summary", "--day", "2030-02-01"});
    for (const char* line : {"new owners\t1\n", "pigs shipped\t2\n", "points paid\t2000\n", "owners shipping\t1\n",
                             "highest price\t1300\n"}) {
        EXPECT_NE(summary.find(line), std::string::npos) << line << " in\n" << summary;
    }
    EXPECT_NE(runAdmin({"summary", "--day", "2030-02-02"}).find("pigs shipped\t0\n"), std::string::npos);
    EXPECT_NE(runAdmin({"summary", "--day", "Feb 2"}, 2).find("--day"), std::string::npos);

    runAdmin({"notice", "add", "--comment", "Old"});
    runAdmin({"notice", "add", "--comment", "New"});
    EXPECT_EQ(server->post("pig/notice_and_new.php", a.owner() + "&status=ok").body, "2,New,");
    runAdmin({"notice", "withdraw", "2"});
    EXPECT_EQ(server->post("pig/notice_and_new.php", a.owner() + "&status=ok").body, "1,Old,");
}
