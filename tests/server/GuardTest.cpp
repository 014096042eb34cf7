// What guards the server against a storage that can no longer keep writes, floods of
// registrations and reports the game's rules cannot produce.
#include "MasterData.h"
#include "RegistrationLimiter.h"
#include "ReportLimits.h"
#include "ServerProcess.h"
#include "TestServer.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string sqlitePath(const std::string& url) { return url.substr(std::string("sqlite:").size()); }

std::string registration(const std::string& name) { return "&uuid=dev-" + name + "&owner=" + name + "&friend=0"; }

} // namespace

TEST(StorageGuard, ANewSqliteFileIsCreatedAndWatched) {
    const TestDb folder(Backend::Sqlite);
    const std::string path = sqlitePath(folder.url()) + ".new";
    {
        TestServer server("sqlite:" + path, 0);
        EXPECT_EQ(server.post("pig/owners.php", registration("A")).status, 200);
        EXPECT_EQ(server.get("pig/health").status, 200);
        std::filesystem::remove(path);
        EXPECT_EQ(server.get("pig/health").status, 503);
    }
}

// The file removed, or moved away and put back as a copy (another file by the same name):
// every write after it would be lost at the next start.
TEST(StorageGuard, ASqliteFileRemovedOrReplacedUnderTheServerStopsWritesAndFailsTheHealthCheck) {
    for (const bool replace : {false, true}) {
        TestDb db(Backend::Sqlite);
        TestServer server(db.url(), 0);
        const auto first = server.post("pig/owners.php", registration("A"));
        ASSERT_EQ(first.status, 200);
        const TestOwner a{std::stoll(first.body), first.body.substr(first.body.find(',') + 1)};
        EXPECT_EQ(server.get("pig/health").status, 200);

        const std::string path = sqlitePath(db.url());
        if (replace) {
            std::filesystem::copy_file(path, path + ".copy");
            std::filesystem::rename(path + ".copy", path);
        } else {
            std::filesystem::remove(path);
        }
        testing::internal::CaptureStderr();
        const auto shipment = server.post("pig/bye.php",
                                          "&pigNo=1&arrival=2026-01-01 10:00:00&bType=3&nType=0"
                                          "&weight=133&food=1&price=100" +
                                              a.owner() + "&rand=1");
        const auto again = server.post("pig/owners.php", registration("B"));
        const auto health = server.get("pig/health");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(shipment.status, 503) << replace;
        EXPECT_EQ(again.status, 503) << replace;
        EXPECT_EQ(health.status, 503) << replace;
        EXPECT_NE(health.body.find(replace ? "replaced" : "removed"), std::string::npos) << health.body;
        EXPECT_NE(log.find("storage lost: database file " + path), std::string::npos) << log;
        // Requests that write nothing are still answered.
        EXPECT_EQ(server.post("pig/ntimer.php", a.owner() + "&status=ok").status, 200);
        EXPECT_EQ(server.get("pig/ping").body, "ok");
    }
}

// A connection opened after the file was removed (a pool opening one more session, say)
// fails instead of making a new empty database in its place.
TEST(StorageGuard, ASqliteFileRemovedUnderTheServerIsNotMadeAgainByALaterConnection) {
    TestDb db(Backend::Sqlite);
    const auto database = openDatabase(db.url());
    const auto first = database->connect();
    const std::string path = sqlitePath(db.url());
    std::filesystem::remove(path);
    EXPECT_THROW(database->connect(), SqlError);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(StorageGuard, AReadOnlyPostgresDatabaseAtStartServesReadsButTakesNoWrites) {
    TestDb db(Backend::Postgres);
    db.session().script(
        "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET default_transaction_read_only = on', "
        "current_database()); END $$");
    testing::internal::CaptureStderr();
    TestServer server(db.url(), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("storage lost: database is read-only"), std::string::npos) << log;
    EXPECT_EQ(server.get("pig/health").status, 503);
    EXPECT_EQ(server.post("pig/owners.php", registration("A")).status, 503);
    EXPECT_EQ(server.post("pig/ranking_103.php", "&selectRank=1&owner=1&rand=0").body, "0");
}

// Turned read-only while serving: by the database's default (as a standby would be) or by
// the server's right to write taken away. Writes stop and the health check fails until the
// database takes writes again; then the server goes on by itself.
TEST(StorageGuard, APostgresDatabaseTurningReadOnlyWhileServingStopsWritesUntilItTakesThemAgain) {
    const struct {
        const char* how;
        const char* turnReadOnly;
        const char* turnBack;
        const char* logged;
        bool refusedAtOnce; // the sessions open now refuse too, not only new ones
    } ways[] = {
        {"read-only default",
         "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET default_transaction_read_only = on', current_database()); "
         "END $$",
         "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I RESET default_transaction_read_only', current_database()); "
         "END $$",
         "storage lost: database is read-only (a read-only default or a standby)", false},
        {"right to write revoked", "REVOKE INSERT, UPDATE ON owners FROM hog_writer",
         "GRANT INSERT, UPDATE ON owners TO hog_writer", "storage lost: database ", true},
    };
    for (const auto& way : ways) {
        TestDb db(Backend::Postgres);
        // A role of its own: a superuser's rights cannot be taken away.
        db.session().script(
            "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'hog_writer') THEN "
            "CREATE ROLE hog_writer LOGIN; END IF; END $$; "
            "GRANT CREATE, USAGE ON SCHEMA public TO hog_writer; "
            "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO hog_writer; "
            "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO hog_writer");
        std::string url = db.url();
        url.replace(url.find("postgres@"), std::string("postgres@").size(), "hog_writer@");
        TestServer server(url, 0);
        const auto healthBecomes = [&](int status) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (server.get("pig/health").status != status && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            return server.get("pig/health").status == status;
        };
        ASSERT_EQ(server.post("pig/owners.php", registration("A")).status, 200) << way.how;

        testing::internal::CaptureStderr();
        db.session().script(way.turnReadOnly);
        if (way.refusedAtOnce) {
            EXPECT_EQ(server.post("pig/owners.php", registration("R")).status, 503) << way.how;
        }
        EXPECT_TRUE(healthBecomes(503)) << way.how;
        const auto refused = server.post("pig/owners.php", registration("B"));
        const auto again = server.post("pig/owners.php", registration("C"));
        const auto read = server.post("pig/ranking_103.php", "&selectRank=1&owner=1&rand=0");
        const std::string lostLog = testing::internal::GetCapturedStderr();
        EXPECT_EQ(refused.status, 503) << way.how;
        EXPECT_EQ(again.status, 503) << way.how;
        EXPECT_EQ(read.status, 200) << way.how;
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM owners"), 1) << way.how;
        const auto first = lostLog.find(way.logged);
        EXPECT_NE(first, std::string::npos) << lostLog;
        EXPECT_EQ(lostLog.find("storage lost", first + 1), std::string::npos) << "logged more than once: " << lostLog;

        testing::internal::CaptureStderr();
        db.session().script(way.turnBack);
        EXPECT_TRUE(healthBecomes(200)) << way.how;
        EXPECT_EQ(server.post("pig/owners.php", registration("D")).status, 200) << way.how;
        const std::string backLog = testing::internal::GetCapturedStderr();
        EXPECT_NE(backLog.find("storage back: the database takes writes again"), std::string::npos) << backLog;
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM owners"), 2) << way.how;
    }
}

TEST(StorageGuard, AReadOnlySqliteFileAtStartServesReadsButTakesNoWrites) {
    TestDb db(Backend::Sqlite);
    const std::string path = sqlitePath(db.url());
    const std::string folder = std::filesystem::path(path).parent_path();
    // Root writes whatever the mode says: then the server runs as nobody.
    const std::string user = geteuid() == 0 ? "nobody" : "";
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                             std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                             std::filesystem::perms::others_exec);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    }
    const std::string log = "/tmp/hog-readonly-" + std::to_string(getpid()) + ".log";
    {
        const ServerProcess server(db.url(), {}, 0, user, log);
        EXPECT_EQ(server.get("pig/health").status, 503);
        EXPECT_EQ(server.post("pig/owners.php", registration("A")).status, 503);
        EXPECT_EQ(server.post("pig/ranking_103.php", "&selectRank=1&owner=1&rand=0").body, "0");
    }
    EXPECT_NE(fileText(log).find("storage lost: database is read-only"), std::string::npos) << fileText(log);
    std::filesystem::remove(log);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::permissions(entry.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

class Abuse : public ServerTest {};
INSTANTIATE_TEST_SUITE_P(Backends, Abuse, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

TEST_P(Abuse, RegistrationsAreLimitedPerClientAddress) {
    // Behind the proxy at 127.0.0.1 the client is the one X-Real-IP names; anywhere else
    // the header is anyone's to write and counts for nothing.
    const struct {
        std::string realIpFrom;
        bool separate;
    } setups[] = {{"127.0.0.1", true}, {"", false}};
    for (const auto& setup : setups) {
        server = std::make_unique<TestServer>(db->url(), 0, [&](ServerOptions& o) {
            o.registrationsPerMinute = 3;
            o.realIpFrom = setup.realIpFrom;
        });
        const auto from = [&](const std::string& address, const std::string& name) {
            return httpRequest(server->port(), "POST", "/pig/owners.php", registration(name), "",
                               {{"X-Real-IP", address}});
        };
        const long long before = db->count("SELECT COUNT(*) FROM owners");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(from("192.0.2.1", "A" + std::to_string(i)).status, 200);
        const auto refused = from("192.0.2.1", "Late");
        EXPECT_EQ(refused.status, 429);
        EXPECT_GE(std::stoi(refused.header("Retry-After")), 1);
        EXPECT_EQ(from("192.0.2.2", "Other").status, setup.separate ? 200 : 429) << setup.realIpFrom;
        EXPECT_EQ(db->count("SELECT COUNT(*) FROM owners"), before + (setup.separate ? 4 : 3));
    }
}

TEST_P(Abuse, ShipmentsHeavierThanTheBreedCanGrowAreRefused) {
    const auto a = registerOwner("A");
    // Breed 10 of the test breed file: 24 hours of life, meals of 3 hours; breed 900 is an
    // old pig, bounded by how long its owner has played.
    const struct {
        long long pigNo;
        long long breed;
        long long weight;
        int status;
    } cases[] = {
        {1, 10, 271, 200}, {2, 10, 272, 400}, {3, 10, 100000, 400}, {4, 900, 143, 200}, {5, 900, 144, 400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ship(a, c.pigNo, c.breed, c.weight, 0).status, c.status) << c.breed << " " << c.weight;
    }
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM shipments"), 2);
    restartAt("2030-01-01 00:00:00"); // years later
    EXPECT_EQ(ship(a, 5, 900, 144, 0).status, 200);
}

TEST_P(Abuse, HuntStreaksLongerThanTheOwnerCouldHavePlayedAreRefused) {
    restartAt("2030-01-01 00:00:00");
    const auto a = registerOwner("A");
    const auto hunt = [&](long long score) {
        return server->post("pig/hunt_ranking.php", "&ownerNo=" + std::to_string(a.no) +
                                                        "&score=" + std::to_string(score) + "&rand=1" + a.auth());
    };
    EXPECT_EQ(hunt(1).status, 200);
    EXPECT_EQ(hunt(2).status, 400);
    // an hour of hits, 3 seconds each at the least; the margin covers the seconds a loaded
    // machine takes between the restarts and the requests
    restartAt("2030-01-01 01:00:30");
    EXPECT_EQ(hunt(1201).status, 200);
    EXPECT_EQ(hunt(1300).status, 400);
    EXPECT_EQ(db->count("SELECT MAX(hunt_score) FROM owners"), 1201);
}

TEST(RegistrationLimiter, ABurstThenOneAtATimeAsTheMinuteRefills) {
    RegistrationLimiter limiter(3);
    const auto t0 = RegistrationLimiter::Clock::time_point{} + std::chrono::hours(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_EQ(limiter.retryAfter("a", t0), 20);
    EXPECT_TRUE(limiter.allow("b", t0));
    EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::seconds(19)));
    EXPECT_TRUE(limiter.allow("a", t0 + std::chrono::seconds(21)));
    EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::seconds(21)));
    // One IPv6 line is a whole /64: its addresses count together.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("2001:db8:1:2::" + std::to_string(i + 1), t0));
    EXPECT_FALSE(limiter.allow("2001:db8:1:2:ffff::9", t0));
    EXPECT_TRUE(limiter.allow("2001:db8:1:3::1", t0));
    RegistrationLimiter off(0);
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(off.allow("a", t0));
}

TEST(ReportLimits, HeaviestWeightsFromTheBreedFile) {
    // pNo,name,eatable,food_comp,food,eatable_time,isExer,...,maxPrice,minPrice,no_young,lifeSpan
    const MasterData master = MasterData::fromText(
        "header\n"
        "1,Pink,,0,0,1,0,c,1,z,600,240,700-701-702-703,4,\n"
        "20,Slow,,0,0,0,0,c,1,z,900,300,712-713-714-715,10,\n"
        "30,Long,,0,0,4,0,c,1,z,900,300,716-717-718-719,200,\n"
        "50,Split,,0,0,2,0,c,1,z,900,300,704-705-706-707,24,\n"
        "900,Old,,0,0,2,0,c,1,z,0,0,900,48,\n");
    const ReportLimits limits(master);
    const struct {
        int breed;
        long long ownerAge;
        long long heaviest;
    } cases[] = {
        // 10 h of life reads old at 58 h (+1 for the farm's look): meals an hour apart.
        {20, 0, 120 + 19 + 4 * (59 + 1)},
        // 200 h on straw reads old at 270 h; meals 3 h apart on sawdust.
        {30, 0, 120 + 19 + 4 * (271 / 3 + 1)},
        // A fall-back breed may have grown up as any breed: the longest life, the quickest meals.
        {1, 0, 120 + 19 + 4 * (361 + 1)},       // 271 h / 0.75
        {50, 0, 120 + 19 + 4 * (48 + 1) + 180}, // 73 h / 1.5, and the 180 kg of its adult form
        // Old pigs live on: bounded by the owner's time, meals as quick as any breed's.
        {900, 0, 120 + 19 + 4 * (1 + 1)},
        {900, 3600 * 99, 120 + 19 + 4 * (133 + 1)}, // 100 h / 0.75
        {77, 0, 0},                                 // no such breed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(limits.heaviestWeight(c.breed, c.ownerAge), c.heaviest) << c.breed << " " << c.ownerAge;
    }
    EXPECT_EQ(ReportLimits::highestHuntScore(0), 1);
    EXPECT_EQ(ReportLimits::highestHuntScore(3600), 1201);
}
