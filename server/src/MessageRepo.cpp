/*
 * Stores notices and gifts through a borrowed session. Whether a gift was delivered is not marked
 * on the gift: a row in `gift_deliveries` for the gift and the owner says so, as one gift may go
 * to many owners. A client that confirms goes through `nextUndelivered` and then `confirm`;
 * `deliverNext` does both steps in one call.
 */
#include "MessageRepo.h"

namespace {

// Queries using this must name the gifts table `g` and pass the owner as $1 and the registration
// time as $2. A gift to owner 0 created at 100 reaches an owner registered at 100, but not one
// registered at 101.
constexpr const char* kAddressedTo = "(g.owner_no = $1 OR (g.owner_no = 0 AND g.created_at >= $2))";

// Reads columns by position, so each SELECT feeding it must list id, owner, kind, amount and
// message in this order.
Gift giftOf(const SqlRow& r) { return {r.integer(0), r.integer(1), r.text(2), r.integer(3), r.text(4)}; }

} // namespace

long long MessageRepo::addNotice(const std::string& comment, const std::string& url, long long now) {
    return s_
        .query("INSERT INTO notices (comment, url, created_at) VALUES ($1, $2, $3) RETURNING id",
               {comment, url, now})[0]
        .integer(0);
}

// The row stays in the table; the notice queries leave it out by its `active` flag.
void MessageRepo::withdrawNotice(long long id) { s_.query("UPDATE notices SET active = 0 WHERE id = $1", {id}); }

std::vector<Notice> MessageRepo::activeNotices() {
    std::vector<Notice> out;
    for (const auto& r : s_.query("SELECT id, comment, url FROM notices WHERE active = 1 ORDER BY id DESC")) {
        out.push_back({r.integer(0), r.text(1), r.text(2)});
    }
    return out;
}

std::optional<Notice> MessageRepo::latestNotice() {
    const auto rows = s_.query("SELECT id, comment, url FROM notices WHERE active = 1 ORDER BY id DESC LIMIT 1");
    if (rows.empty()) return std::nullopt;
    return Notice{rows[0].integer(0), rows[0].text(1), rows[0].text(2)};
}

long long MessageRepo::addGift(long long owner, const std::string& kind, long long amount, const std::string& message,
                               long long now) {
    return s_
        .query(
            "INSERT INTO gifts (owner_no, kind, amount, message, created_at) VALUES ($1, $2, $3, $4, $5) "
            "RETURNING id",
            {owner, kind, amount, message, now})[0]
        .integer(0);
}

std::vector<Gift> MessageRepo::gifts() {
    std::vector<Gift> out;
    for (const auto& r : s_.query("SELECT id, owner_no, kind, amount, message FROM gifts ORDER BY id")) {
        out.push_back(giftOf(r));
    }
    return out;
}

std::optional<Gift> MessageRepo::nextUndelivered(long long owner, long long registeredAt) {
    const auto rows = s_.query(
        std::string("SELECT g.id, g.owner_no, g.kind, g.amount, g.message FROM gifts g WHERE ") + kAddressedTo +
            " AND NOT EXISTS (SELECT 1 FROM gift_deliveries d WHERE d.gift_id = g.id AND d.owner_no = $1) "
            "ORDER BY g.id LIMIT 1",
        {owner, registeredAt});
    if (rows.empty()) return std::nullopt;
    return giftOf(rows[0]);
}

bool MessageRepo::confirm(long long owner, long long registeredAt, long long giftId, long long now) {
    // Checked before the insert, which by itself would record a delivery for a gift meant for
    // someone else.
    const auto addressed = s_.query(std::string("SELECT 1 FROM gifts g WHERE g.id = $3 AND ") + kAddressedTo,
                                    {owner, registeredAt, giftId});
    if (addressed.empty()) return false;
    // A repeated confirmation runs into the existing row, keeps the first delivery time and still
    // returns true. The conflict clause relies on a unique key over gift and owner.
    s_.query(
        "INSERT INTO gift_deliveries (gift_id, owner_no, delivered_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (gift_id, owner_no) DO NOTHING",
        {giftId, owner, now});
    return true;
}

std::optional<Gift> MessageRepo::deliverNext(long long owner, long long registeredAt, long long now) {
    // Two requests of one owner may race; the delivery key lets only one of them have it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const auto gift = nextUndelivered(owner, registeredAt);
        if (!gift) return std::nullopt;
        // RETURNING yields a row only if this call inserted it. An empty result means another
        // request took the gift first, so the loop looks for the next one.
        const auto taken = s_.query(
            "INSERT INTO gift_deliveries (gift_id, owner_no, delivered_at) VALUES ($1, $2, $3) "
            "ON CONFLICT (gift_id, owner_no) DO NOTHING RETURNING gift_id",
            {gift->id, owner, now});
        if (!taken.empty()) return gift;
    }
    // After five lost races the caller gets nothing, even if gifts remain; those stay undelivered
    // and can be handed out by a later call.
    return std::nullopt;
}
