// The event cycle: schedule, entries, course points, tally, results, prize addresses.
#include "EventFixture.h"

#include <algorithm>

class Events : public EventFixture {
protected:
    std::string state() { return server->post("pig/adChange.php", a.owner()).body; }
};
INSTANTIATE_TEST_SUITE_P(Backends, Events, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

TEST_P(Events, FromEntryToPublishedResults) {
    EXPECT_EQ(state(), "2");
    EXPECT_NE(server->get("pig/event/?l=en").body.find("State: running"), std::string::npos);
    EXPECT_EQ(server->post("pig/event_entry.php", entry(a, 1)).body, "1");
    EXPECT_EQ(server->post("pig/event_entry.php", entry(a, 1)).body, "1"); // a retry of the same entry
    EXPECT_EQ(server->post("pig/event_entry.php", entry(a, 2)).body, "0"); // the course cannot change
    EXPECT_EQ(server->post("pig/event_entry.php", entry(b, 1)).body, "1");
    EXPECT_EQ(server->post("pig/event_entry.php", entry(b, 4)).status, 400);

    // Shipments while the event runs count in the course; breed 55 may be doubled.
    ASSERT_EQ(ship(a, 1, 55, 133, 15000, "1 2 3 4 5 6 7 8 9 10").status, 200);
    ASSERT_EQ(ship(b, 1, 3, 133, 1300).status, 200);
    ASSERT_EQ(ship(c, 1, 3, 133, 1300).status, 200); // not entered: counts nowhere
    const std::string course1 = server->post("pig/ranking_103.php", "&selectRank=4&owner=1&eventRank=1&rand=0").body;
    EXPECT_EQ(course1, "2," + std::to_string(a.no) + ",15000,A,1," + std::to_string(b.no) + ",1300,B,2");
    EXPECT_EQ(server->post("pig/ranking_103.php", "&selectRank=4" + b.owner() + "&eventRank=1&rand=0").body, course1);
    EXPECT_EQ(server->post("pig/ranking_103.php", "&selectRank=4&owner=1&eventRank=2&rand=0").body, "0");

    restartAt("2030-05-08 10:00:00");
    EXPECT_EQ(state(), "3");
    EXPECT_EQ(server->post("pig/event_entry.php", entry(c, 1)).body, "0");
    ASSERT_EQ(ship(b, 2, 3, 133, 1300).status, 200); // after the end: no course points
    // Results are not out before the operator publishes them.
    EXPECT_EQ(server->post("pig/event_result.php", a.owner() + "&eventRank=1").body, "");
    EXPECT_NE(runAdmin({"event", "publish", "1"}, 2).find("tally"), std::string::npos);
    runAdmin({"event", "tally", "1"});
    runAdmin({"event", "publish", "1"});
    EXPECT_EQ(state(), "4");
    EXPECT_NE(server->get("pig/event/?l=ja").body.find("結果発表中"), std::string::npos);
    EXPECT_EQ(server->post("pig/event_result.php", a.owner() + "&eventRank=1").body,
              "1," + std::to_string(a.no) + ",2," + std::to_string(b.no));
    EXPECT_EQ(server->post("pig/event_result2.php", a.owner() + "&eventRank=1").body, "");
    EXPECT_EQ(server->post("pig/event_result.php", a.owner() + "&eventRank=0").body, "");

    restartAt("2030-05-20 00:00:01");
    EXPECT_EQ(state(), "0");
}

TEST_P(Events, CoursesOpenByPictureBookCompletion) {
    // Eight breeds shipped is 10 %: the beginner course closes.
    for (int breed = 1; breed <= 8; ++breed) ASSERT_EQ(ship(c, breed, breed, 133, 10).status, 200);
    EXPECT_EQ(server->post("pig/event_entry.php", entry(c, 3)).body, "0");
    EXPECT_EQ(server->post("pig/event_entry.php", entry(c, 2)).body, "1");
    for (int breed = 1; breed <= 7; ++breed) ASSERT_EQ(ship(b, breed, breed, 133, 10).status, 200);
    EXPECT_EQ(server->post("pig/event_entry.php", entry(b, 3)).body, "1");
}

TEST_P(Events, LuckyPlacesAndSharedPlaces) {
    // 300 entrants straight in the table: places 200 and 300 are lucky; equal points share a place.
    for (long long i = 0; i < 300; ++i) {
        const long long points = i < 2 ? 5000 : 4000 - i;
        db->session().query(
            "INSERT INTO event_entries (event_id, owner_no, course, points, entered_at) "
            "VALUES (1, $1, 2, $2, 0)",
            {1000 + i, points});
    }
    restartAt("2030-05-09 00:00:00");
    runAdmin({"event", "tally", "1"});
    runAdmin({"event", "publish", "1"});
    const std::string prizes = server->post("pig/event_result.php", "&owner=1&eventRank=2").body;
    EXPECT_EQ(prizes.substr(0, 24), "1,1000,1,1001,3,1002,4,1");
    EXPECT_EQ(std::count(prizes.begin(), prizes.end(), ','), 2 * 100 - 1);
    EXPECT_EQ(server->post("pig/event_result2.php", "&owner=1&eventRank=2").body, "1199,1299");
}
