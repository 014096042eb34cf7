// The rules the server shares with the client: form decoding, names, prices, breed file.
#include "FormBody.h"
#include "MasterData.h"
#include "PriceRules.h"
#include "TextRules.h"

#include <gtest/gtest.h>

TEST(FormBody, RawAndEncodedValuesReadTheSame) {
    const struct {
        const char* body;
        const char* field;
        const char* value;
    } cases[] = {
        {"&food=1 2 3", "food", "1 2 3"},
        {"&food=1+2+3", "food", "1 2 3"},
        {"&food=1%202%203", "food", "1 2 3"},
        {"&owner=%E3%83%96%E3%82%BF", "owner", "ブタ"},
        {"&owner=ブタ", "owner", "ブタ"},
        {"&arrival=2026-01-01 10:00:00", "arrival", "2026-01-01 10:00:00"},
        {"&arrival=2026-01-01%2010%3A00%3A00", "arrival", "2026-01-01 10:00:00"},
        {"&name=100%", "name", "100%"}, // a lone percent sign stays as typed
        {"&name=%zz", "name", "%zz"},
        {"&a=1&a=2", "a", "1"}, // an appended duplicate cannot override
        {"&empty=", "empty", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormBody::parse(c.body).text(c.field), c.value) << c.body;
    }
}

TEST(FormBody, IntegersMustBeWhole) {
    const auto body = FormBody::parse("&a=12&b=-3&c=12x&d=&e= 4");
    EXPECT_EQ(body.integer("a"), 12);
    EXPECT_EQ(body.integer("b"), -3);
    EXPECT_FALSE(body.integer("c"));
    EXPECT_FALSE(body.integer("d"));
    EXPECT_FALSE(body.integer("e"));
    EXPECT_FALSE(body.integer("missing"));
}

TEST(OwnerNames, RulesOfTheClient) {
    using text_rules::NameCheck;
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"Taro", true},
        {"ゲームゲームゲームゲーム", true}, // 12 characters, under the 20 limit
        {std::string(20, 'a'), true},
        {std::string(21, 'a'), false},
        {"\xEF\xBB\xBF" + std::string(20, 'a'), true}, // a byte-order mark is not counted
        {"", false},
        {"a,b", false},
        {"a&b", false},
        {"a\"b", false},
        {"100%", false},
        {"a;b", false},
        {"a:b", false},
        {"a'b", false},
        {"a?b", false},
        {"a!b", false},
        {"a\nb", false},
        {"a\tb", false},
        {"a\x01"
         "b",
         false},
        {"a\x7F"
         "b",
         false},
        {"a\xC2\x85"
         "b",
         false}, // C0, DEL, C1
        {"a\xFF"
         "b",
         false},
        {"a\xC3", false},
        {"\xC0\xAF", false}, // stray, cut-off and overlong bytes
        {"\xED\xA0\x80", false},
        {"\xF4\x90\x80\x80", false}, // a surrogate, past U+10FFFF
        {"a\u202Eb", false},
        {"a\u2067b", false}, // an override, an isolate
        {"a\u2028b", false},
        {"a\u2029b", false},                                  // line and paragraph separators
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", true}, // a joined emoji is a fine name
        {"caf\u00E9 \u200F", true},
    };
    for (const auto& c : cases) {
        for (const NameCheck check : {NameCheck::Registration, NameCheck::NameChange}) {
            EXPECT_EQ(text_rules::ownerNameProblem(c.name, check).empty(), c.accepted) << c.name;
        }
    }
    // The first-start dialog lets the yen sign through; the name change does not.
    EXPECT_TRUE(text_rules::ownerNameProblem("\xC2\xA5"
                                             "100",
                                             NameCheck::Registration)
                    .empty());
    EXPECT_FALSE(text_rules::ownerNameProblem("\xC2\xA5"
                                              "100",
                                              NameCheck::NameChange)
                     .empty());
}

TEST(TextRules, SplitLikeTheClient) {
    using V = std::vector<std::string>;
    EXPECT_EQ(text_rules::split("a,,b", ','), (V{"a", "", "b"}));
    EXPECT_EQ(text_rules::split("a,b,", ','), (V{"a", "b"}));
    EXPECT_EQ(text_rules::split(",a", ','), (V{"", "a"}));
    EXPECT_EQ(text_rules::split("", ','), V{});
    EXPECT_EQ(text_rules::strlenUtf8("ゲーム"), 3u);
    EXPECT_EQ(text_rules::strlenUtf8("\xEF\xBB\xBFゲーム"), 3u);
    EXPECT_EQ(text_rules::strlenUtf8("\xE3\x82"), 1u); // cut off by the end: still one
}

TEST(PriceRules, HighestPriceByWeightClassAndBonuses) {
    const struct {
        long long maxPrice;
        int breed;
        int weight;
        int feeds;
        bool eventDouble;
        long long expected;
    } cases[] = {
        {1000, 3, 125, 0, false, 600},    {1000, 3, 126, 0, false, 800},   {1000, 3, 131, 0, false, 1000},
        {1000, 3, 135, 0, false, 1000},   {1000, 3, 136, 0, false, 1050},  {1000, 3, 151, 0, false, 1180},
        {1000, 3, 176, 0, false, 1500},   {1000, 3, 177, 0, false, 1520},  {1000, 3, 179, 0, false, 1560},
        {1000, 3, 400, 0, false, 1600},   {100, 3, 148, 0, false, 114},    // 100 x 1.15 lands just under 115 in doubles
        {1000, 50, 310, 0, false, 800},                                    // breed 50 carries 180 kg more
        {1000, 3, 133, 9, false, 1000},                                    // nine meals: no feed bonus
        {1000, 3, 133, 10, false, 2000},  {1000, 55, 133, 10, true, 4000}, // (price + 1000) x 2 during an event
        {1000, 55, 133, 10, false, 2000}, {1000, 3, 133, 10, true, 2000},  // the double is for breed 55 only
    };
    for (const auto& c : cases) {
        EXPECT_EQ(price_rules::highestPrice(c.maxPrice, c.breed, c.weight, c.feeds, c.eventDouble), c.expected)
            << "breed " << c.breed << " weight " << c.weight << " feeds " << c.feeds;
    }
}

TEST(MasterData, BreedFileByTheGameRules) {
    const std::string file =
        "pNo,name,eatable,food_comp,food,eatable_time,isExer,arrival_comment,rare,zukan_comment,maxPrice,minPrice,"
        "no_young,lifeSpan,arrival_place\r\n"
        "1,Pink,,1,5,3,0,hi,1,text,1200pt,600,700-701,30,\r\n"
        "0,ignored,,1,5,3,0,hi,1,text,999,1,700,30,\r\n"
        "pNo,second header,,,,,,,,,,,,,\r\n"
        "1,Duplicate,,1,5,3,0,hi,1,text,50,1,700,30,\r\n"
        "2,Short line\r\n"
        "3,Letters,,1,5,3,0,hi,1,text,abc,1,700, 48,3n\r\n";
    const MasterData data = MasterData::fromText(file);
    EXPECT_EQ(data.size(), 3u);
    ASSERT_TRUE(data.breed(1));
    EXPECT_EQ(data.breed(1)->name, "Pink");
    EXPECT_EQ(data.breed(1)->maxPrice, 1200); // the first line of a number stays
    ASSERT_TRUE(data.breed(2));
    EXPECT_EQ(data.breed(2)->maxPrice, 0); // missing fields read as 0
    EXPECT_EQ(data.breed(3)->maxPrice, 0); // letters only read as 0
    EXPECT_EQ(data.breed(3)->lifeSpanHours, 48);
    EXPECT_FALSE(data.breed(0));
}

TEST(MasterData, MissingOrEmptyFileIsAClearError) {
    EXPECT_THROW(MasterData::load("/nonexistent/folder"), std::runtime_error);
    EXPECT_EQ(MasterData::load(HOG_TEST_FIXTURES).size(), 82u);
}
