// A batch's rows reach the database as they were sent, whatever their text holds.
#include "TestServer.h"
#include "ValuesTable.h"

#include <gtest/gtest.h>

using ValuesTables = testing::TestWithParam<Backend>;
// Each test runs once per backend, since the two may take the rows in different forms.
INSTANTIATE_TEST_SUITE_P(Backends, ValuesTables, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

TEST_P(ValuesTables, RowsComeBackAsSentWithQuotesBracesCommasAndBackslashes) {
    TestDb db(GetParam());
    // "NULL" and the empty text could be mistaken for a null, "{1,2}" for an array, and the quotes
    // for the end of a literal.
    const std::vector<std::string> texts = {
        "plain", "", "a,b", "{1,2}", "say \"hi\"", "back\\slash\\", "NULL", "'; DROP TABLE owners; --", "\xe3\x81\x82"};
    ValuesTable t(db.session().dialect(), "t", {{"i", ValuesTable::Type::Integer}, {"s", ValuesTable::Type::Text}});
    // Nine texts get the numbers -4 to 4, so negative integers are covered too, and ordering by i
    // restores the order sent.
    for (std::size_t i = 0; i < texts.size(); ++i) t.add({static_cast<long long>(i) - 4, texts[i]});
    const auto rows = db.session().query(t.with() + "SELECT i, s FROM t ORDER BY i", t.params());
    ASSERT_EQ(rows.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[i].integer(0), static_cast<long long>(i) - 4);
        EXPECT_EQ(rows[i].text(1), texts[i]) << i;
        EXPECT_FALSE(rows[i].isNull(1)) << i;
    }
}
