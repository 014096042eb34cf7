// The prize address form: opened only through the winner's own signed link, its fields
// checked and named in the page's language, and the headers every page carries.
#include "AddressRules.h"
#include "PageLanguage.h"
#include "Clock.h"
#include "PrizeLink.h"
#include "EventFixture.h"
#include "ServerProcess.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

// Every server started by at() signs with this key, so a link made before a restart still verifies
// after it.
const std::string kKey = "a-prize-link-key-for-the-tests-only-0123456789";

// Changes the first match only and gives the text back as it was when there is none, so a
// tampering case works only if its "from" really occurs in the link or fields.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Reads the hidden form token out of a page. An empty result means that the page holds no form to
// send, which the tests check for.
std::string csrfOf(const std::string& page) {
    std::smatch m;
    return std::regex_search(page, m, std::regex("name=\"csrf\" value=\"([0-9a-f]+)\"")) ? m[1].str() : "";
}

} // namespace

// Owner a wins place 1 of course 1 and b place 2; c never entered. The results are
// published on 2030-05-09; the servers sign with one key, as processes behind one address do.
class PrizeForm : public EventFixture {
protected:
    void SetUp() override {
        EventFixture::SetUp();
        EXPECT_EQ(server->post("pig/event_entry.php", entry(a, 1)).body, "1");
        EXPECT_EQ(server->post("pig/event_entry.php", entry(b, 1)).body, "1");
        // The two shipments differ only in the owner and the last number, 1300 against 1000.
        ship(a, 1, 3, 133, 1300);
        ship(b, 1, 3, 133, 1000);
        // The clock moves to the publishing day before the tally. Publishing is left to each test,
        // because one of them checks what happens before it.
        at("2030-05-09 00:00:00");
        runAdmin({"event", "tally", "1"});
    }
    // Restarts the server on the same database with its clock set to the given local time. Rows,
    // links and form tokens from before carry over; whatever the old server held in memory does
    // not.
    void at(const std::string& localTime, const std::string& baseUrl = "") {
        server.reset();
        offset = offsetTo(localTime);
        server = std::make_unique<TestServer>(db->url(), offset, [&](ServerOptions& o) {
            o.linkKey = kKey;
            o.baseUrl = baseUrl;
        });
    }
    // Asks for the prize link as the owner with the owner's own token. The body is the link
    // without a leading slash, or "0" when there is nothing to claim.
    std::string link(const TestOwner& o, int course) {
        return server
            ->post("pig/prize_form.php",
                   "&owner=" + std::to_string(o.no) + "&eventRank=" + std::to_string(course) + o.auth())
            .body;
    }
    // Opens a page as a browser would. An empty language sends no Accept-Language header at all,
    // which is a case of its own.
    HttpResult open(const std::string& target, const std::string& language = "") {
        return httpRequest(server->port(), "GET", "/" + target, "", "",
                           language.empty() ? HttpHeaders{} : HttpHeaders{{"Accept-Language", language}});
    }
    // Sends the form with the token in both places the server compares, the csrf field and the
    // hog_form cookie. The fields must start with "&", as they are appended to the token.
    HttpResult send(const std::string& target, const std::string& csrf, const std::string& fields,
                    const std::string& language = "") {
        return httpRequest(server->port(), "POST", "/" + target, "csrf=" + csrf + fields, "hog_form=" + csrf,
                           language.empty() ? HttpHeaders{} : HttpHeaders{{"Accept-Language", language}});
    }
    // Counts the rows of all owners, so zero proves that no refused request stored anything.
    long long stored() { return db->count("SELECT COUNT(*) FROM prize_addresses"); }
};
INSTANTIATE_TEST_SUITE_P(Backends, PrizeForm, testing::Values(Backend::Sqlite, Backend::Postgres), backendName);

TEST_P(PrizeForm, TheLinkComesOnlyToTheWinnerWithItsToken) {
    EXPECT_EQ(link(a, 1), "0"); // not published yet
    runAdmin({"event", "publish", "1"});
    const std::string own = link(a, 1);
    // rfind with position 0 matches only at the start, so this is a prefix check. The end time and
    // the signature vary and are not compared.
    EXPECT_EQ(own.rfind("pig/event/orderRegist_1.php?uuid=" + PrizeLink::ownerCode(a.no) + "&rank=1&until=", 0), 0u)
        << own;
    EXPECT_NE(own.find("&sig="), std::string::npos);
    EXPECT_EQ(link(a, 2), "0"); // not that course
    EXPECT_EQ(link(c, 1), "0"); // never entered
    // Someone else's token, or none: the link is a secret of the owner.
    EXPECT_EQ(server->post("pig/prize_form.php", "&owner=" + std::to_string(a.no) + "&eventRank=1" + b.auth()).status,
              403);
    // Here the token is left out altogether; the call before sent the token of another owner.
    EXPECT_EQ(server->post("pig/prize_form.php", "&owner=" + std::to_string(a.no) + "&eventRank=1").status, 403);
    // The result list still names the winners as the client reads them.
    EXPECT_EQ(server->post("pig/event_result.php", c.owner() + "&eventRank=1").body,
              "1," + std::to_string(a.no) + ",2," + std::to_string(b.no));
}

TEST_P(PrizeForm, OnlyTheOwnersOwnLinkOpensAndSendsTheForm) {
    runAdmin({"event", "publish", "1"});
    const std::string own = link(a, 1);
    const std::string other = link(b, 1);
    // The address decodes to "<b>1-1 Chiyoda", so the same text serves to check that markup is
    // stored as typed and not shown back.
    const std::string address = "&name=Taro+Yamada&postal=100-0001&address=%3Cb%3E1-1+Chiyoda&phone=03-0000-0000";
    // A well-formed link whose signature does not fit gives 403; a course or owner code that
    // cannot be one gives 400. Each edit changes one part of a real link: "&until=9" puts a 9
    // before the digits and so moves the end far ahead, and "&sig=0" makes the signature one
    // character longer.
    const struct {
        std::string target;
        int status;
    } refused[] = {
        // What the result list let anyone build: the owner code and the place.
        {"pig/event/orderRegist_1.php?uuid=" + PrizeLink::ownerCode(a.no) + "&rank=1", 403},
        {replaced(own, "&sig=", "&sig=0"), 403},
        {replaced(own, "&until=", "&until=9"), 403}, // a later end
        {replaced(other, "uuid=" + PrizeLink::ownerCode(b.no), "uuid=" + PrizeLink::ownerCode(a.no)), 403},
        {replaced(other, "&rank=2", "&rank=1"), 403},
        {replaced(own, "orderRegist_1", "orderRegist_2"), 403},
        {replaced(own, "orderRegist_1", "orderRegist_9"), 400},
        {replaced(own, "uuid=" + PrizeLink::ownerCode(a.no), "uuid=%3Cscript%3E"), 400},
    };
    for (const auto& r : refused) {
        const auto page = open(r.target);
        EXPECT_EQ(page.status, r.status) << r.target;
        // The code sent as %3Cscript%3E must not come back as live markup in the error page.
        EXPECT_EQ(page.body.find("<script>"), std::string::npos);
        EXPECT_EQ(page.body.find("<form"), std::string::npos) << r.target;
        // Sending is refused just as opening is. The token "0" is wrong too, yet a malformed link
        // must still answer 400, not the 403 of a bad token.
        EXPECT_EQ(send(r.target, "0", address).status, r.status) << r.target;
    }

    // b's own form token does not send a's form, nor does a's token without its cookie.
    const std::string bToken = csrfOf(open(other).body);
    ASSERT_FALSE(bToken.empty());
    // send() puts b's token in both the field and the cookie, so the two agree; it fails because
    // the token belongs to b's link.
    EXPECT_EQ(send(own, bToken, address).status, 403);
    const auto form = open(own);
    ASSERT_EQ(form.status, 200);
    const std::string token = csrfOf(form.body);
    // The page must hand out the same token in its cookie as in its hidden field, or no browser
    // could send the form.
    ASSERT_NE(form.setCookie.find("hog_form=" + token), std::string::npos);
    // The token is right but no cookie goes with it.
    EXPECT_EQ(httpRequest(server->port(), "POST", "/" + own, "csrf=" + token + address).status, 403);
    EXPECT_EQ(stored(), 0);

    const auto done = send(own, token, address);
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(done.body.find("Chiyoda"), std::string::npos); // never shown back
    // Looks for the decoded text: "+" has become a blank and the markup is stored unescaped.
    EXPECT_EQ(db->count("SELECT COUNT(*) FROM prize_addresses WHERE owner_no = $1 AND address = $2",
                        {a.no, std::string("<b>1-1 Chiyoda")}),
              1);
    // Once an address is stored the link still opens, but it offers no second form and does not
    // reveal the address.
    const auto again = open(own);
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body.find("<form"), std::string::npos);
    EXPECT_EQ(again.body.find("Chiyoda"), std::string::npos);
}

// A link made at 08:00 opens at 08:59 and is refused at 09:00:01, so its life is about an hour. A
// form opened in time can still be sent after that.
TEST_P(PrizeForm, AnExpiredLinkNoLongerOpensButAnOpenFormMayStillBeSent) {
    runAdmin({"event", "publish", "1"});
    at("2030-05-09 08:00:00");
    const std::string early = link(a, 1);
    at("2030-05-09 08:59:00");
    const std::string token = csrfOf(open(early).body);
    ASSERT_FALSE(token.empty());
    at("2030-05-09 09:00:01");
    const auto late = open(early, "en");
    EXPECT_EQ(late.status, 403);
    EXPECT_NE(late.body.find("expired"), std::string::npos);
    // This server was started after the token was issued, so the token cannot depend on anything
    // held in memory.
    EXPECT_EQ(send(early, token, "&name=Taro&postal=100-0001&address=Chiyoda&phone=0300000000").status, 200);
    EXPECT_EQ(stored(), 1);
}

TEST_P(PrizeForm, ARefusedFieldIsNamedInThePagesLanguageAndTheFormComesBack) {
    runAdmin({"event", "publish", "1"});
    const std::string own = link(a, 1);
    const std::string good = "&name=Taro&postal=100-0001&address=1-1+Chiyoda&phone=03-0000-0000";
    // One character over the limit of 200.
    const std::string longAddress(201, 'x');
    // Each case replaces one good field with a bad one and names the sentence the page must show.
    // Three blanks ("+++") count as empty, while "---" is filled in but refused as a postal code.
    const struct {
        std::string from;
        std::string to;
        const char* language;
        const char* says;
    } cases[] = {
        {"name=Taro", "name=+++", "en", "Please fill in Name."},
        {"name=Taro", "name=%E3%80%80", "ja", "「お名前」を入力してください。"}, // a full-width blank
        {"phone=03-0000-0000", "phone=%0D%0A", "en", "Please fill in Phone."},
        {"phone=03-0000-0000", "phone=03%0D%0A0000", "en", "Phone holds characters it cannot have."},
        {"postal=100-0001", "postal=%3C", "ja", "「郵便番号」に使えない文字が含まれています。"},
        {"postal=100-0001", "postal=---", "en", "Postal code holds characters it cannot have."},
        {"address=1-1+Chiyoda", "address=" + longAddress, "en", "Address may have at most 200 characters."},
        {"name=Taro", "name=Ta%0Aro", "en", "Name holds characters it cannot have."},
        {"name=Taro", "name=%E2%80%AEoraT", "en", "Name holds characters it cannot have."}, // turns the text round
        {"address=1-1+Chiyoda", "address=%FF%FE", "ja", "「ご住所」に使えない文字が含まれています。"},
    };
    for (const auto& c : cases) {
        // A new form is opened for each case, which also shows that a refused sending does not use
        // up the link.
        const std::string token = csrfOf(open(own).body);
        const auto r = send(own, token, replaced(good, c.from, c.to), c.language);
        EXPECT_EQ(r.status, 400) << c.to;
        EXPECT_NE(r.body.find(c.says), std::string::npos) << c.to << "\n" << r.body;
        // The way back: the form again, with a fresh token and what was typed kept.
        EXPECT_FALSE(csrfOf(r.body).empty()) << c.to;
        // The page declares the language of the request that sent the form, not of the one that
        // opened it, which named none.
        EXPECT_NE(r.body.find(std::string("lang=\"") + c.language + "\""), std::string::npos) << c.to;
    }
    EXPECT_EQ(stored(), 0);

    const std::string token = csrfOf(open(own).body);
    // The bad postal code causes the refusal; the name holds markup only to show that typed text
    // comes back escaped.
    const auto kept = send(
        own, token, replaced(replaced(good, "name=Taro", "name=%3Cb%3ETaro"), "postal=100-0001", "postal=%3C"), "en");
    EXPECT_EQ(kept.status, 400);
    EXPECT_NE(kept.body.find("value=\"&lt;b&gt;Taro\""), std::string::npos);

    // The address is a box of several lines and keeps them.
    const auto form = open(own, "en");
    EXPECT_NE(form.body.find("<textarea name=\"address\" maxlength=\"200\""), std::string::npos);
    // The line break travels as %0D%0A and must be found in the database as \r\n, neither dropped
    // nor turned into a blank.
    const auto done =
        send(own, csrfOf(form.body), replaced(good, "address=1-1+Chiyoda", "address=1-1+Chiyoda%0D%0ATokyo"));
    EXPECT_EQ(done.status, 200);
    EXPECT_EQ(
        db->count("SELECT COUNT(*) FROM prize_addresses WHERE address = $1", {std::string("1-1 Chiyoda\r\nTokyo")}), 1);
}

TEST_P(PrizeForm, PagesFollowTheBrowsersLanguageAndTheClientsChoice) {
    runAdmin({"event", "publish", "1"});
    const std::string own = link(a, 1);
    // English is the fallback: it is used when no header is sent and for a browser that prefers
    // French. In the second case en-US has the full weight of 1 and beats ja at 0.8.
    const struct {
        std::string target;
        const char* language;
        const char* says;
    } cases[] = {
        {own, "ja,en;q=0.5", "お名前"},
        {own, "en-US,en;q=0.9,ja;q=0.8", "Postal code"},
        {own, "", "Postal code"},
        {"pig/support.php", "ja-JP", "サポート"},
        {"pig/support.php", "fr, en;q=0.3", "Support"},
        {"pig/support.php?l=en", "ja", "Support"}, // the game's own choice wins
        {"pig/rule.php?l=ja", "en", "ルール"},
        {"pig/event/", "ja", "イベントランキング"},
    };
    for (const auto& c : cases) {
        const auto r = open(c.target, c.language);
        EXPECT_EQ(r.status, 200) << c.target;
        EXPECT_NE(r.body.find(c.says), std::string::npos) << c.target << " " << c.language;
    }
}

TEST_P(PrizeForm, PagesCarryTheirIconAndStayOutOfFramesAndSniffing) {
    runAdmin({"event", "publish", "1"});
    // One page from each kind: the signed form, a plain page and the event list.
    for (const std::string& target : {link(a, 1), std::string("pig/support.php"), std::string("pig/event/")}) {
        const auto r = open(target);
        EXPECT_EQ(r.header("X-Content-Type-Options"), "nosniff") << target;
        EXPECT_NE(r.header("Content-Security-Policy").find("frame-ancestors 'none'"), std::string::npos) << target;
        EXPECT_NE(r.body.find("rel=\"icon\""), std::string::npos) << target;
    }
    // The icon must also be found with a query behind its name. These targets carry their own
    // slash, so they bypass open().
    for (const char* target : {"/favicon.ico", "/favicon.ico?v=1"}) {
        const auto icon = httpRequest(server->port(), "GET", target);
        EXPECT_EQ(icon.status, 200);
        EXPECT_EQ(icon.header("Content-Type"), "image/x-icon");
        // The header of an icon file takes six bytes, so a longer body has something after it.
        ASSERT_GT(icon.body.size(), 6u);
        // The explicit length keeps the zero bytes, which would otherwise end the string at once.
        EXPECT_EQ(icon.body.substr(0, 4), std::string("\0\0\1\0", 4)); // an icon directory
    }
    // The form cookie is Secure once the pages are served over https.
    EXPECT_EQ(open(link(a, 1)).setCookie.find("Secure"), std::string::npos);
    // The same moment as in SetUp, but with an https base address. Without a base address, as
    // before, the cookie must not be Secure, or a browser would not send it back over plain http.
    at("2030-05-09 00:00:00", "https://pig.example.test/");
    EXPECT_NE(open(link(a, 1)).setCookie.find("; Secure"), std::string::npos);
}

TEST(AddressRules, WhatEachFieldMayHold) {
    using address_rules::Fault;
    // Finds the rule of a field by name and throws for an unknown one, so a misspelt case fails
    // instead of passing against nothing.
    const auto field = [](const char* name) {
        for (const auto& f : address_rules::fields()) {
            if (std::string(f.name) == name) return f;
        }
        throw std::runtime_error("no field");
    };
    // The limits are tried on both sides: 60 and 61 characters for a name, 200 and 67 + 134 = 201
    // for an address. Blank input is Missing even where its characters are not allowed, such as
    // "\r\n" in a phone number; "--" uses allowed characters but is no number, so it counts as
    // BadCharacter. Full-width digits pass as a postal code.
    const struct {
        const char* field;
        std::string value;
        Fault fault;
    } cases[] = {
        {"name", "山田 太郎", Fault::None},
        {"name", " \t ", Fault::Missing},
        {"name", "\xE3\x80\x80", Fault::Missing},
        {"name", std::string(60, 'x'), Fault::None},
        {"name", std::string(61, 'x'), Fault::TooLong},
        {"name", "a\x7f", Fault::BadCharacter},
        {"name",
         "a\xE2\x80\xA8"
         "b",
         Fault::BadCharacter},                     // line separator
        {"name", "\xC0\xAF", Fault::BadCharacter}, // overlong
        {"name", "\xE3\x81", Fault::BadCharacter}, // cut short
        {"postal", "〒100-0001", Fault::BadCharacter},
        {"postal", "１００－０００１", Fault::None},
        {"postal", "SW1A 1AA", Fault::None},
        {"postal", "<", Fault::BadCharacter},
        {"phone", "+81 (3) 0000-0000", Fault::None},
        {"phone", "\r\n", Fault::Missing},
        {"phone", "--", Fault::BadCharacter},
        {"phone", "03;0000", Fault::BadCharacter},
        {"address", "1-1 Chiyoda\r\nTokyo", Fault::None},
        {"address", "\r\n\r\n", Fault::Missing},
        {"address", std::string(200, 'x'), Fault::None},
        {"address", std::string(67, 'x') + std::string(134, 'y'), Fault::TooLong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(address_rules::check(field(c.field), c.value), c.fault) << c.field << " " << c.value;
}

TEST(PageLanguage, TheClientsChoiceThenTheBrowsersBestOfTwo) {
    // An explicit choice wins over the header. Otherwise Japanese needs a higher weight than
    // English, and on equal weights the one named first wins: "ja, en" is Japanese, "en, ja" is
    // not. A wildcard counts for English, so *;q=0.5 beats ja;q=0.4. "jam" is not ja, and a weight
    // that cannot be read does not count.
    const struct {
        const char* l;
        const char* accept;
        bool japanese;
    } cases[] = {
        {"", "", false},
        {"", "ja", true},
        {"", "ja-JP,ja;q=0.9", true},
        {"", "en, ja", false},
        {"", "ja, en", true},
        {"", "en;q=0.4, ja;q=0.6", true},
        {"", "de, *;q=0.5, ja;q=0.4", false},
        {"", "jam", false},
        {"", "ja;q=x", false},
        {"en", "ja", false},
        {"ja", "en", true},
    };
    for (const auto& c : cases) EXPECT_EQ(page_language::japanese(c.l, c.accept), c.japanese) << c.l << " " << c.accept;
}

TEST(PrizeLink, TheSignatureCoversEveryPartOfTheClaim) {
    const PrizeLink link(kKey);
    const PrizeClaim claim{3, 42, 1, 7};
    const std::string path = link.path(claim, 1000);
    // The signature is the last part of the link; 5 is the length of "&sig=".
    const std::string sig = path.substr(path.find("&sig=") + 5);
    // path() was given the time 1000, so the signed end is 1000 plus the lifetime, and checking
    // needs exactly that end.
    EXPECT_TRUE(link.signs(claim, 1000 + PrizeLink::kLifetime, sig));
    // Each of these differs from the claim in a single field, so a field left out of the signature
    // would let one of them pass.
    const PrizeClaim others[] = {{4, 42, 1, 7}, {3, 43, 1, 7}, {3, 42, 2, 7}, {3, 42, 1, 8}};
    for (const auto& o : others) EXPECT_FALSE(link.signs(o, 1000 + PrizeLink::kLifetime, sig));
    // An end just one second later no longer fits.
    EXPECT_FALSE(link.signs(claim, 1001 + PrizeLink::kLifetime, sig));
    EXPECT_FALSE(PrizeLink("another-key-of-another-server-0123456789").signs(claim, 1000 + PrizeLink::kLifetime, sig));
    // A code must turn back into the number it was made from; text that is no code gives an empty
    // result.
    EXPECT_EQ(PrizeLink::ownerOfCode(PrizeLink::ownerCode(42)), 42);
    EXPECT_FALSE(PrizeLink::ownerOfCode("5f5e0d6x"));
    EXPECT_FALSE(PrizeLink::ownerOfCode(""));
}

// Behind one address every process must sign alike: the key comes from a file they share.
TEST(PrizeLinkKey, ProcessesSharingTheKeyFileOpenEachOthersLinks) {
    // Four server processes work on this one database, so the owner and the event made here are
    // seen by all of them.
    TestDb db(Backend::Postgres);
    const long long offset = offsetTo("2030-05-09 00:00:00");
    ServerProcess registrar(db.url(), {"--clock-offset", std::to_string(offset)});
    const auto r = registrar.post("pig/owners.php", "&uuid=d&owner=A&friend=0");
    ASSERT_EQ(r.status, 200);
    // The answer is the owner number, a comma and the token. stoll stops at the comma, and the
    // rest of the text is taken from behind it.
    const TestOwner a{std::stoll(r.body), r.body.substr(r.body.find(',') + 1)};
    // Uses the servers' offset, so the times below are relative to the same shifted present.
    const Clock clock(offset);
    // Written directly as tallied and published: the event began two hours ago, ended one hour ago
    // and shows its results for another day (86400 seconds).
    db.session().query(
        "INSERT INTO events (starts_at, ends_at, results_until, tallied, published) "
        "VALUES ($1, $2, $3, 1, 1)",
        {clock.now() - 7200, clock.now() - 3600, clock.now() + 86400});
    // The database is new, so the event just inserted is number 1.
    db.session().query("INSERT INTO event_results (event_id, course, place, owner_no) VALUES (1, 1, 1, $1)", {a.no});

    // The process id keeps test runs at the same time from sharing a key file.
    const std::string keyFile = "/tmp/hog-link-key-" + std::to_string(getpid());
    std::ofstream(keyFile) << kKey << "\n";
    const std::vector<std::string> shared = {"--clock-offset", std::to_string(offset), "--link-key-file", keyFile};
    const ServerProcess one(db.url(), shared);
    const ServerProcess two(db.url(), shared);
    // Started without a key file, so it does not share the key of the other two.
    const ServerProcess alone(db.url(), {"--clock-offset", std::to_string(offset)});
    const std::string link =
        one.post("pig/prize_form.php", "&owner=" + std::to_string(a.no) + "&eventRank=1" + a.auth()).body;
    // A refusal here would be "0" and make the status checks below meaningless.
    ASSERT_EQ(link.rfind("pig/event/orderRegist_1.php", 0), 0u) << link;
    EXPECT_EQ(two.get(link).status, 200);
    // The same link and the same database rows, so only the key can make the difference between
    // 200 and 403.
    EXPECT_EQ(alone.get(link).status, 403);

    // A key too short to be one is refused at the start, and never shown.
    std::ofstream(keyFile) << "short\n";
    // The constructor reports a server that did not come up by throwing.
    EXPECT_THROW(ServerProcess(db.url(), {"--link-key-file", keyFile}), std::runtime_error);
    std::filesystem::remove(keyFile);
}
