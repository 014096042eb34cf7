// Two server processes on one PostgreSQL database behind nginx, one of them killed while
// players report shipments: nothing lost, nothing doubled, the lists as the database says.
#include "LoopbackNginx.h"
#include "ServerProcess.h"
#include "TestServer.h"
#include "TextRules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

namespace {

// One attempt; status 0 when the connection failed on the way.
HttpResult tryPost(unsigned short port, const std::string& path, const std::string& body) {
    try {
        return httpRequest(port, "POST", "/" + path, body);
    } catch (const std::exception&) {
        return {};
    }
}

// As the game does: the same request again until it is answered (bounded).
HttpResult untilAnswered(unsigned short port, const std::string& path, const std::string& body) {
    HttpResult r;
    // Any status but 200 is tried again, with about five seconds of pauses in all; after that the
    // last failed result is returned for the caller to check.
    for (int attempt = 0; attempt < 50; ++attempt) {
        r = tryPost(port, path, body);
        if (r.status == 200) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return r;
}

} // namespace

// A server can die after storing a report but before answering it. The repeated request then
// reaches the other process, which must give the stored answer instead of adding a second
// shipment.
TEST(ScaleOut, AServerKilledBehindNginxLosesAndDoublesNothing) {
    TestDb db(Backend::Postgres);
    ServerProcess one(db.url(), {"--threads", "4", "--rank-compact-ms", "200"});
    ServerProcess two(db.url(), {"--threads", "4", "--rank-compact-ms", "200"});
    LoopbackNginx nginx({one.port(), two.port()});

    constexpr int kPlayers = 6;
    constexpr int kReports = 30;
    std::vector<TestOwner> players;
    // Registration finishes before any client thread starts, so the threads only read `players`
    // and need no lock.
    for (int i = 0; i < kPlayers; ++i) {
        const auto r = untilAnswered(nginx.port(), "pig/owners.php",
                                     "&uuid=s" + std::to_string(i) + "&owner=S" + std::to_string(i) + "&friend=0");
        ASSERT_EQ(r.status, 200);
        players.push_back(registeredOwner(r));
    }
    // The prices make every total different: player 0 gets 3000 + 465 = 3465 over 30 pigs, and
    // each further player 37 x 30 = 1110 more. The rank check at the end depends on this.
    const auto report = [&](int player, int pig) {
        return "&pigNo=" + std::to_string(pig) +
               "&arrival=2026-01-01 10:00:00&bType=3&nType=0&weight=133&food=1&price=" +
               std::to_string(100 + 37 * player + pig) + players[player].owner();
    };
    // Sized in advance so that each thread writes only its own strings and nothing reallocates;
    // they are read after the joins.
    std::vector<std::vector<std::string>> answers(kPlayers, std::vector<std::string>(kReports));
    std::atomic<int> sent{0};
    std::vector<std::thread> clients;
    for (int p = 0; p < kPlayers; ++p) {
        clients.emplace_back([&, p] {
            for (int pig = 1; pig <= kReports; ++pig) {
                answers[p][pig - 1] = untilAnswered(nginx.port(), "pig/bye.php", report(p, pig)).body;
                ++sent;
            }
        });
    }
    while (sent < kPlayers * kReports / 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Sent once 60 of the 180 reports are through, while clients may still be waiting on this
    // process. SIGKILL cannot be caught, so it gets no chance to finish or tidy up.
    one.stop(SIGKILL);
    for (auto& c : clients) c.join();

    for (int p = 0; p < kPlayers; ++p) {
        long long total = 0;
        for (int pig = 1; pig <= kReports; ++pig) {
            SCOPED_TRACE("player " + std::to_string(p) + " pig " + std::to_string(pig));
            const auto rows =
                db.session().query("SELECT answer, price FROM shipments WHERE owner_no = $1 AND pig_no = $2",
                                   {players[p].no, static_cast<long long>(pig)});
            // No row would be a lost report, two a doubled one; the assert also guards the rows[0]
            // below.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].text(0), answers[p][pig - 1]) << "the answer given is the one kept";
            total += rows[0].integer(1);
        }
        // The running totals on the owner must agree with the shipment rows, so a report counted
        // twice shows even when its row is single.
        EXPECT_EQ(db.count("SELECT total_points FROM owners WHERE owner_no = $1", {players[p].no}), total);
        EXPECT_EQ(db.count("SELECT pig_count FROM owners WHERE owner_no = $1", {players[p].no}), kReports);
    }
    // The points list through nginx, as the database orders it (ties by owner, highest first).
    const auto listed =
        text_rules::split(untilAnswered(nginx.port(), "pig/ranking_103.php", "&selectRank=1&owner=1").body, ',');
    const auto expected = db.session().query(
        "SELECT owner_no, total_points FROM owners WHERE pig_count > 0 ORDER BY total_points DESC, owner_no DESC");
    // One leading field, then four per owner: six owners make 25. Owner, points and rank are the
    // first, second and fourth of each group, and the size check keeps the indexes below in range.
    ASSERT_EQ(listed.size(), 1 + 4 * expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(listed[1 + 4 * i], expected[i].text(0)) << i;
        EXPECT_EQ(listed[2 + 4 * i], expected[i].text(1)) << i;
        EXPECT_EQ(listed[4 + 4 * i], std::to_string(i + 1)) << i; // all totals differ
    }
}
