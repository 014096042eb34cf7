// The ranking lists must read an index in list order, so that their cost does not grow
// with the shipments or the owners.
#include "TestServer.h"

#include <gtest/gtest.h>

using ListPlan = testing::TestWithParam<Backend>;
INSTANTIATE_TEST_SUITE_P(Backends, ListPlan, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

namespace {

// The plan's lines as the backend explains it.
std::string plan(TestDb& db, const std::string& sql) {
    SqlSession& s = db.session();
    const bool sqlite = s.dialect() == Dialect::Sqlite;
    // An empty table would be read whole and sorted: ask for the plan of a big one.
    if (!sqlite) s.script("SET enable_seqscan = off; SET enable_bitmapscan = off; SET enable_sort = off");
    std::string out;
    for (const auto& row : s.query((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql)) {
        out += row.text(sqlite ? 3 : 0) + "\n";
    }
    return out;
}

} // namespace

TEST_P(ListPlan, ListsAreReadInIndexOrderWithoutASort) {
    TestDb db(GetParam());
    const std::string lists[] = {
        // the heaviest pigs of a breed, earliest first on equal weights
        "SELECT s.weight, s.owner_no, o.name FROM shipments s JOIN owners o ON o.owner_no = s.owner_no "
        "WHERE s.b_type = 3 ORDER BY s.weight DESC, s.id ASC LIMIT 100",
        // the national weight rank of a shipment
        "SELECT COUNT(*) FROM (SELECT 1 FROM shipments WHERE b_type = 3 AND weight > 120 LIMIT 1000) AS w",
    };
    for (const auto& sql : lists) {
        const std::string explained = plan(db, sql);
        SCOPED_TRACE(sql + "\n" + explained);
        EXPECT_EQ(explained.find("TEMP B-TREE"), std::string::npos);
        EXPECT_EQ(explained.find("Sort"), std::string::npos);
        EXPECT_EQ(explained.find("SCAN s\n"), std::string::npos);
        EXPECT_EQ(explained.find("SCAN shipments\n"), std::string::npos);
    }
}
