#include "Api.h"

#include "Crypto.h"
#include "EventRepo.h"
#include "MessageRepo.h"
#include "OwnerRepo.h"
#include "PaperRepo.h"
#include "PriceRules.h"
#include "RankingRepo.h"
#include "ReportLimits.h"
#include "ShipmentRepo.h"
#include "TextRules.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

namespace {

struct Refusal : std::runtime_error {
    Refusal(int status, const std::string& why) : std::runtime_error(why), status(status) {}
    int status;
};

[[noreturn]] void bad(const std::string& why) { throw Refusal(400, why); }

long long number(const FormBody& body, const std::string& name, long long low, long long high) {
    const auto v = body.integer(name);
    if (!v) bad("field " + name + " is missing or not a whole number");
    if (*v < low || *v > high) bad("field " + name + " is out of range");
    return *v;
}

long long optionalNumber(const FormBody& body, const std::string& name, long long low, long long high,
                         long long fallback) {
    return body.has(name) ? number(body, name, low, high) : fallback;
}

constexpr long long kMaxOwner = 99'999'999; // the client shows 100000000 - number as the owner ID
constexpr long long kMaxInt = 2'147'483'647;

// Refuses (403) unless `token` hashes to `stored` (none: no such owner).
void checkToken(const std::optional<std::string>& stored, const FormBody& body) {
    if (!stored || !crypto::constantTimeEqual(*stored, crypto::sha256Hex(body.text("token")))) {
        throw Refusal(403, "owner token refused");
    }
}

// Refuses (403) unless `token` is the one handed out when `owner` registered.
void requireToken(SqlSession& s, TokenCache& cache, long long owner, const FormBody& body) {
    auto stored = cache.find(owner);
    if (!stored) {
        stored = OwnerRepo(s).tokenHash(owner);
        if (stored) cache.remember(owner, *stored);
    }
    checkToken(stored, body);
}

void appendNumber(std::string& out, long long n) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
    out.append(digits, end);
}

// Written straight into the answer: a list is 30 to 100 rows of four fields.
std::string joinRanks(const std::vector<RankEntry>& entries) {
    std::string out;
    out.reserve(8 + entries.size() * 48);
    appendNumber(out, static_cast<long long>(entries.size()));
    for (const auto& e : entries) {
        out += ',';
        appendNumber(out, e.owner);
        out += ',';
        appendNumber(out, e.value);
        out += ',';
        out += e.name;
        out += ',';
        appendNumber(out, e.rank);
    }
    return out;
}

void checkName(const std::string& name, text_rules::NameCheck check) {
    const std::string problem = text_rules::ownerNameProblem(name, check);
    if (!problem.empty()) bad(problem);
}

// The meal record: kind numbers separated by single blanks; "" for no meal.
int feedCount(const std::string& food) {
    if (food.size() > 4000) bad("food record too long");
    const auto meals = text_rules::split(food, ' ');
    for (const auto& m : meals) {
        if (m.empty() || m.size() > 3 || m.find_first_not_of("0123456789") != std::string::npos) {
            bad("food record holds something other than meal numbers");
        }
    }
    return static_cast<int>(meals.size());
}

} // namespace

// The owner a request names (field `name`), token checked. Absent or 0/1 gives 0 when
// `required` is false (1 stands for "the top of the list").
long long Api::namedOwner(SqlSession& s, const FormBody& body, const std::string& name, bool required) {
    if (!required && !body.has(name)) return 0;
    const long long owner = number(body, name, required ? 2 : 0, kMaxOwner);
    if (owner < 2) return 0;
    requireToken(s, ctx_.tokens, owner, body);
    return owner;
}

Api::Api(ServerContext& context) : ctx_(context) {
    const auto bind = [this](Reply (Api::*f)(SqlSession&, const FormBody&)) {
        return [this, f](SqlSession& s, const FormBody& b) { return (this->*f)(s, b); };
    };
    routes_ = {
        {"pig/owners.php", {bind(&Api::registerOwner), true}},
        {"pig/ntimer.php", {bind(&Api::serverTime), false}},
        {"pig/news.php", {bind(&Api::newspaper), true}}, // the first request of a day stores the paper
        {"pig/notice_and_new.php", {bind(&Api::notice), false}},
        {"pig/owabi.php", {bind(&Api::gift), true}},
        {"pig/adChange.php", {bind(&Api::eventState), false}},
        {"pig/event_result.php", {bind(&Api::eventPrizeList), false}},
        {"pig/event_result2.php", {bind(&Api::eventLuckyList), false}},
        {"pig/bye.php", {bind(&Api::shipment), true}}, // drops the lists it changes itself
        {"pig/ranking_103.php", {bind(&Api::ranking), false}},
        {"pig/owner_name.php", {bind(&Api::ownerName), true, true}},
        {"pig/event_entry.php", {bind(&Api::eventEntry), true}},
        {"pig/hunt_ranking.php", {bind(&Api::huntRanking), true}},
        {"pig/prize_form.php", {bind(&Api::prizeFormLink), false}},
    };
}

std::vector<std::string> Api::paths() const {
    std::vector<std::string> out;
    for (const auto& [path, route] : routes_) out.push_back(path);
    return out;
}

Reply Api::handle(const std::string& path, const FormBody& body, const std::string& client) {
    const auto route = routes_.find(path);
    if (route == routes_.end()) return Reply::text("not found\n", 404);
    if (route->second.writes && !ctx_.storage.writable()) {
        return Reply::writesRefused();
    }
    if (path == "pig/owners.php" && !ctx_.registrations.allow(client)) {
        Reply reply = Reply::text("too many registrations from this address; try again later\n", 429);
        reply.headers.emplace_back("Retry-After", std::to_string(ctx_.registrations.retryAfter(client)));
        return reply;
    }
    // Also when it failed: a commit that failed may have landed all the same. The kept
    // owners first: a list computed meanwhile then takes no name from them.
    struct DropLists {
        ServerContext* ctx;
        ~DropLists() {
            if (!ctx) return;
            ctx->order.invalidate();
            ctx->lists.dropAll();
        }
    } const dropLists{route->second.changesLists ? &ctx_ : nullptr};
    try {
        auto session = ctx_.pool.lease();
        return route->second.handler(*session, body);
    } catch (const Refusal& r) {
        return Reply::text(std::string(r.what()) + "\n", r.status);
    }
}

void Api::handleLater(const std::string& path, const FormBody& body, const std::string& client, Later done) {
    if (!answersLater(path)) {
        done(nullptr, handle(path, body, client));
        return;
    }
    if (!ctx_.storage.writable()) {
        done(nullptr, Reply::writesRefused());
        return;
    }
    shipmentLater(body, std::move(done));
}

std::optional<Reply> Api::fromMemory(const std::string& path, const FormBody& body) {
    try {
        if (path == "pig/ntimer.php") {
            if (!body.has("owner")) return Reply::text(Clock::formatUtc(ctx_.clock.now()));
            const long long owner = number(body, "owner", 0, kMaxOwner);
            if (owner >= 2) {
                if (const auto stored = ctx_.tokens.find(owner)) {
                    checkToken(stored, body);
                } else {
                    // Token hashes never change: the kept owners serve however old.
                    const auto owners = ctx_.order.any();
                    if (!owners || owners->tokenMatches(owner, body.text("token")) != true) return std::nullopt;
                }
            }
            return Reply::text(Clock::formatUtc(ctx_.clock.now()));
        }
        if (path == "pig/ranking_103.php") {
            const auto key = listKey(body);
            if (!key) return ownPlaceFromMemory(body);
            if (auto answer = ctx_.lists.find(*key)) return Reply::text(std::move(*answer));
        }
    } catch (const Refusal&) {
        // the database thread gives the same refusal
    }
    return std::nullopt;
}

// The list cache's key of a ranking request everyone asks alike: the top 100 by points
// or by pigs, the heaviest of a breed. Refuses what `ranking` refuses.
std::optional<std::string> Api::listKey(const FormBody& body) const {
    optionalNumber(body, "rand", 0, 9, 0);
    if (body.has("bType")) {
        const long long breed = number(body, "bType", 1, 9999);
        if (!ctx_.master.breed(static_cast<int>(breed))) bad("no such breed");
        return "heaviest " + std::to_string(breed);
    }
    const long long select = number(body, "selectRank", 1, 4);
    if (select != 1 && select != 3) return std::nullopt;
    if (number(body, "owner", 1, kMaxOwner) != 1) return std::nullopt;
    return select == 1 ? "points" : "pigs";
}

// An owner's own place by points or pigs from the kept owners, token checked; nothing
// when they may not serve it (the database thread answers, also every refusal).
std::optional<Reply> Api::ownPlaceFromMemory(const FormBody& body) const {
    const long long select = number(body, "selectRank", 1, 4);
    if (select != 1 && select != 3) return std::nullopt;
    const long long owner = number(body, "owner", 1, kMaxOwner);
    if (owner < 2) return std::nullopt;
    const auto view = ctx_.order.fresh();
    if (!view || view.owners->tokenMatches(owner, body.text("token")) != true) return std::nullopt;
    const auto rows = view.owners->place(select == 1 ? RankList::Points : RankList::Pigs, owner);
    if (!rows) return std::nullopt;
    return Reply::text(joinRanks(*rows));
}

Reply Api::registerOwner(SqlSession& s, const FormBody& body) {
    const std::string uuid = body.text("uuid");
    if (uuid.empty() || uuid.size() > 128) bad("uuid is missing or too long");
    for (const char c : uuid) {
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) bad("uuid is not printable");
    }
    const std::string name = body.text("owner");
    checkName(name, text_rules::NameCheck::Registration);
    optionalNumber(body, "friend", 0, 4'294'967'295LL, 0);
    const std::string token = crypto::randomHex(32);
    const long long owner = OwnerRepo(s).add(uuid, name, crypto::sha256Hex(token), ctx_.clock.now());
    return Reply::text(std::to_string(owner) + "," + token);
}

Reply Api::serverTime(SqlSession& s, const FormBody& body) {
    namedOwner(s, body, "owner", false);
    return Reply::text(Clock::formatUtc(ctx_.clock.now()));
}

Reply Api::newspaper(SqlSession& s, const FormBody& body) {
    namedOwner(s, body, "owner", false);
    return Reply::text(PaperRepo(s).current(ctx_.clock.now()));
}

Reply Api::notice(SqlSession& s, const FormBody& body) {
    namedOwner(s, body, "owner", false);
    const auto n = MessageRepo(s).latestNotice();
    return Reply::text(n ? std::to_string(n->id) + "," + n->comment + "," + n->url : "0");
}

// A client that sends `owabi_got` (the number of the gift it has credited, 0 for none)
// gets each gift until it confirms it, so an answer lost on the way loses nothing; one
// that does not is served as before, a gift counting as delivered once handed out. The
// gift's number is a fifth field, which a client reading four fields never sees.
Reply Api::gift(SqlSession& s, const FormBody& body) {
    const long long owner = namedOwner(s, body, "owner", true);
    const auto record = OwnerRepo(s).find(owner);
    const bool confirms = body.has("owabi_got");
    const long long credited = optionalNumber(body, "owabi_got", 0, kMaxInt, 0);
    const long long now = ctx_.clock.now();
    const auto g = inTransaction(s, [&] {
        MessageRepo messages(s);
        if (!confirms) return messages.deliverNext(owner, record->registeredAt, now);
        if (credited > 0) messages.confirm(owner, record->registeredAt, credited, now);
        return messages.nextUndelivered(owner, record->registeredAt);
    });
    if (!g) return Reply::text("0");
    return Reply::text("1," + g->kind + "," + std::to_string(g->amount) + "," + g->message + "," +
                       std::to_string(g->id));
}

Reply Api::eventState(SqlSession& s, const FormBody& body) {
    namedOwner(s, body, "owner", false);
    const long long now = ctx_.clock.now();
    const auto e = EventRepo(s).current(now);
    switch (e ? EventRepo::phase(*e, now) : EventPhase::None) {
        case EventPhase::Running: return Reply::text("2");
        case EventPhase::Tallying: return Reply::text("3");
        case EventPhase::Results: return Reply::text("4");
        case EventPhase::None: break;
    }
    return Reply::text("0");
}

namespace {

// The event whose results are out at `now`, if any.
std::optional<EventRecord> publishedEvent(EventRepo& events, long long now) {
    const auto e = events.current(now);
    if (!e || EventRepo::phase(*e, now) != EventPhase::Results) return std::nullopt;
    return e;
}

} // namespace

Reply Api::eventPrizeList(SqlSession& s, const FormBody& body) {
    namedOwner(s, body, "owner", false);
    const long long course = optionalNumber(body, "eventRank", 0, 3, 0);
    EventRepo events(s);
    const auto e = publishedEvent(events, ctx_.clock.now());
    if (!e || course == 0) return Reply::text("");
    std::string out;
    for (const auto& [place, owner] : events.prizeList(e->id, course)) {
        out += (out.empty() ? "" : ",") + std::to_string(place) + "," + std::to_string(owner);
    }
    return Reply::text(out);
}

Reply Api::eventLuckyList(SqlSession& s, const FormBody& body) {
    namedOwner(s, body, "owner", false);
    const long long course = optionalNumber(body, "eventRank", 0, 3, 0);
    EventRepo events(s);
    const auto e = publishedEvent(events, ctx_.clock.now());
    if (!e || course == 0) return Reply::text("");
    std::string out;
    for (const long long owner : events.luckyList(e->id, course)) {
        out += (out.empty() ? "" : ",") + std::to_string(owner);
    }
    return Reply::text(out);
}

Api::CheckedShipment Api::checkedShipment(SqlSession& s, const FormBody& body) {
    Shipment p;
    p.owner = namedOwner(s, body, "owner", true);
    p.pigNo = number(body, "pigNo", 1, kMaxInt);
    p.arrival = body.text("arrival");
    if (!Clock::isDateTimeText(p.arrival)) bad("arrival is not a date-time text");
    p.breed = number(body, "bType", 1, 9999);
    const Breed* breed = ctx_.master.breed(static_cast<int>(p.breed));
    if (!breed) bad("no such breed");
    p.nType = number(body, "nType", 0, kMaxInt);
    p.weight = number(body, "weight", 1, 100000);
    const long long ownerAge = ReportLimits::needsOwnerAge(static_cast<int>(p.breed))
                                   ? ctx_.clock.now() - OwnerRepo(s).find(p.owner)->registeredAt
                                   : 0;
    if (p.weight > ctx_.limits.heaviestWeight(static_cast<int>(p.breed), ownerAge)) {
        bad("weight is more than a pig of the breed can reach");
    }
    p.food = body.text("food");
    const int feeds = feedCount(p.food);
    p.price = number(body, "price", 0, kMaxInt);
    optionalNumber(body, "rand", 0, 9, 0);

    const long long now = ctx_.clock.now();
    const auto event = EventRepo(s).current(now);
    const long long running = event && EventRepo::phase(*event, now) == EventPhase::Running ? event->id : 0;
    // The client decides the event double from what it stored at its last start, so a
    // report up to a day after the end still may carry it.
    const bool doubleAllowed = event && now < event->endsAt + 24 * 3600;
    const long long highest = price_rules::highestPrice(breed->maxPrice, static_cast<int>(p.breed),
                                                        static_cast<int>(p.weight), feeds, doubleAllowed);
    if (p.price > highest) bad("price is higher than the breed allows");
    return {std::move(p), now, running};
}

Reply Api::shipment(SqlSession& s, const FormBody& body) {
    const CheckedShipment checked = checkedShipment(s, body);
    std::string answer;
    try {
        answer = ctx_.shipments.record(checked.shipment, checked.now, checked.eventId);
    } catch (...) {
        shipmentFailed();
        throw;
    }
    return shipped(checked.shipment, std::move(answer));
}

// The database session serves the checks only: it is given back before the report
// waits for its batch.
void Api::shipmentLater(const FormBody& body, Later done) {
    std::optional<CheckedShipment> checked;
    try {
        const auto session = ctx_.pool.lease();
        checked = checkedShipment(*session, body);
    } catch (const Refusal& r) {
        done(nullptr, Reply::text(std::string(r.what()) + "\n", r.status));
        return;
    }
    ctx_.shipments.submit(checked->shipment, checked->now, checked->eventId,
                          [this, shipment = checked->shipment, done = std::move(done)](
                              std::string answer, const std::exception_ptr& error) {
                              if (error) {
                                  shipmentFailed();
                                  done(error, {});
                                  return;
                              }
                              Reply reply;
                              try {
                                  reply = shipped(shipment, std::move(answer));
                              } catch (...) {
                                  done(std::current_exception(), {});
                                  return;
                              }
                              done(nullptr, std::move(reply));
                          });
}

// A commit that failed may have landed all the same.
void Api::shipmentFailed() {
    ctx_.order.invalidate();
    ctx_.lists.dropAll();
}

Reply Api::shipped(const Shipment& shipment, std::string answer) {
    ctx_.order.invalidate(); // before the lists: one computed meanwhile takes no name from it
    dropListsChangedBy(shipment, answer);
    return Reply::text(std::move(answer));
}

// Shipments never stop: dropping every list at each of them would leave none kept.
void Api::dropListsChangedBy(const Shipment& p, const std::string& answer) {
    const auto fields = text_rules::split(answer, ',');
    // The owner's rank by points (1 + the owners above it) within the listed 100 or not.
    if (fields.size() < 6 || fields[4].empty() || std::stoll(fields[4]) <= RankingRepo::kTopSize) {
        ctx_.lists.drop("points");
    }
    ctx_.lists.drop("pigs"); // the answer does not tell the owner's place by pigs
    // The heaviest list changes when the pig is heavier than its last entry (equal weights
    // stand earliest first), or when it holds fewer than a full list.
    const std::string heaviest = "heaviest " + std::to_string(p.breed);
    // Without a kept list one may be being read right now: dropping stops it being kept.
    const auto kept = ctx_.lists.find(heaviest);
    const auto entries = text_rules::split(kept.value_or("0"), ','); // count, then weight, owner, name
    const std::size_t count = std::stoul(entries.at(0));
    if (count < static_cast<std::size_t>(RankingRepo::kTopSize) ||
        p.weight > std::stoll(entries.at(1 + 3 * (count - 1)))) {
        ctx_.lists.drop(heaviest);
    }
}

Reply Api::ranking(SqlSession& s, const FormBody& body) {
    const auto key = listKey(body);
    const std::uint64_t generation = key ? ctx_.lists.generation(*key) : 0; // before the lists are read
    const auto kept = [&](std::string answer) {
        if (key) ctx_.lists.store(*key, answer, generation);
        return Reply::text(std::move(answer));
    };
    RankingRepo ranks(s);
    if (body.has("bType")) {
        ListCache::Clock::time_point readAt = ListCache::Clock::now();
        std::string out = heaviestList(ranks, number(body, "bType", 1, 9999), readAt);
        if (key) ctx_.lists.store(*key, out, generation, readAt);
        return Reply::text(std::move(out));
    }
    const long long select = number(body, "selectRank", 1, 4);
    if (select == 2) bad("no such ranking");
    const long long asked = number(body, "owner", 1, kMaxOwner); // 1: the top; an owner number: its own place
    const RankList list = select == 1 ? RankList::Points : RankList::Pigs;
    if (select != 4 && asked >= 2) return Reply::text(joinRanks(ownPlace(s, list, asked, body)));
    const long long owner = namedOwner(s, body, "owner", false);
    if (select == 4) {
        const long long course = number(body, "eventRank", 1, 3);
        const auto e = EventRepo(s).current(ctx_.clock.now());
        if (!e) return Reply::text("0");
        return Reply::text(joinRanks(owner ? ranks.around(RankList::EventCourse, owner, e->id, course)
                                           : ranks.top(RankList::EventCourse, e->id, course)));
    }
    return kept(joinRanks(ranks.top(list)));
}

// The heaviest of a breed, the names from the kept owners while they may serve (`readAt`
// becomes when they were read, so the list lasts no longer than they would), else from
// the database.
std::string Api::heaviestList(RankingRepo& ranks, long long breed, ListCache::Clock::time_point& readAt) const {
    const auto view = ctx_.order.fresh(); // before the shipments are read
    std::vector<BreedEntry> entries;
    bool named = false;
    if (view) {
        entries = ranks.heaviestUnnamed(breed);
        named = true;
        for (auto& e : entries) {
            const RankedOwner* o = view.owners->find(e.owner);
            if (!o) { // ranked after the copy was read
                named = false;
                break;
            }
            e.name = o->name;
        }
    }
    if (named) {
        readAt = std::min(readAt, view.readAt);
    } else {
        entries = ranks.heaviest(breed);
    }
    std::string out = std::to_string(entries.size());
    for (const auto& e : entries) {
        out += "," + std::to_string(e.weight) + "," + std::to_string(e.owner) + "," + e.name;
    }
    return out;
}

// The rows around `owner`, token checked. The token hash comes with the rows, so the
// usual request is one statement; an owner not in the list is checked on its own.
std::vector<RankEntry> Api::ownPlace(SqlSession& s, RankList list, long long owner, const FormBody& body) {
    RankingRepo ranks(s);
    auto place = ranks.ownPlace(list, owner);
    if (place.rows.empty()) {
        requireToken(s, ctx_.tokens, owner, body);
        return ranks.top(list);
    }
    auto stored = ctx_.tokens.find(owner);
    if (!stored) {
        stored = place.tokenHash;
        ctx_.tokens.remember(owner, place.tokenHash);
    }
    checkToken(stored, body);
    return std::move(place.rows);
}

Reply Api::ownerName(SqlSession& s, const FormBody& body) {
    const long long owner = namedOwner(s, body, "ownerNo", true);
    const std::string name = body.text("owner");
    checkName(name, text_rules::NameCheck::NameChange);
    OwnerRepo(s).rename(owner, name);
    return Reply::text("1");
}

Reply Api::eventEntry(SqlSession& s, const FormBody& body) {
    const long long owner = namedOwner(s, body, "ownerNo", true);
    const long long course = number(body, "eventRank", 1, 3);
    const long long now = ctx_.clock.now();
    EventRepo events(s);
    const long long running = events.runningId(now);
    if (running == 0) return Reply::text("0");
    // The courses open by picture-book completion: below 10 % any, below 70 % the
    // intermediate or advanced, from 70 % only the advanced (80 breeds make 100 %).
    const long long discovered = events.discoveredBreeds(owner);
    if ((course == 3 && discovered >= 8) || (course == 2 && discovered >= 56)) return Reply::text("0");
    const bool accepted = inTransaction(s, [&] { return events.enter(running, owner, course, now); });
    return Reply::text(accepted ? "1" : "0");
}

Reply Api::huntRanking(SqlSession& s, const FormBody& body) {
    const long long owner = namedOwner(s, body, "ownerNo", true);
    const long long score = number(body, "score", 0, 1'000'000);
    const long long ownerAge = ctx_.clock.now() - OwnerRepo(s).find(owner)->registeredAt;
    if (score > ReportLimits::highestHuntScore(ownerAge)) bad("score is a longer streak than could have been played");
    optionalNumber(body, "rand", 0, 9, 0);
    OwnerRepo(s).keepBestHuntScore(owner, score);
    RankingRepo ranks(s);
    auto entries = ranks.top(RankList::Hunt);
    bool listed = false;
    for (const auto& e : entries) listed = listed || e.owner == owner;
    if (!listed) {
        // The owner's own row follows the top when it is further down.
        const auto own = ranks.around(RankList::Hunt, owner);
        for (const auto& e : own) {
            if (e.owner == owner && e.value > 0) entries.push_back(e);
        }
    }
    return Reply::text(joinRanks(entries));
}

// The signed address of the owner's prize form, for an owner holding a prize place of
// the course in the published results; "0" otherwise. The result list names winners by
// number only, so the form opens with this link, never with the number alone.
Reply Api::prizeFormLink(SqlSession& s, const FormBody& body) {
    const long long owner = namedOwner(s, body, "owner", true);
    const long long course = number(body, "eventRank", 1, 3);
    EventRepo events(s);
    const long long now = ctx_.clock.now();
    const auto e = publishedEvent(events, now);
    const auto place = e ? events.placeOf(e->id, owner, course) : std::nullopt;
    if (!place || *place > EventRepo::kPrizePlaces) return Reply::text("0");
    return Reply::text(ctx_.prizeLinks.path({e->id, owner, course, *place}, now));
}
