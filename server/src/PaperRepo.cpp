#include "PaperRepo.h"

#include "Clock.h"
#include "SessionPool.h"

namespace {

long long previousDayStart(long long dayStart) { return Clock::localDayStart(dayStart - 3600); }

// The paper current at `now` is the one issued at the last 7:00.
long long issueDayStart(long long now) {
    const long long today = Clock::localDayStart(now);
    return Clock::localHour(now) >= PaperRepo::kIssueHour ? today : previousDayStart(today);
}

} // namespace

std::string PaperRepo::issueDay(long long now) { return Clock::localDate(issueDayStart(now)); }

std::string PaperRepo::current(long long now) {
    const long long issued = issueDayStart(now);
    const std::string day = Clock::localDate(issued);
    const auto kept = s_.query("SELECT answer FROM papers WHERE day = $1", {day});
    if (!kept.empty()) return kept[0].text(0);
    return inTransaction(s_, [&] {
        // At 7:00 many requests arrive at once: one composes, the others wait and read it.
        if (s_.dialect() == Dialect::Postgres) s_.query("SELECT pg_advisory_xact_lock(727002)");
        const auto composed = s_.query("SELECT answer FROM papers WHERE day = $1", {day});
        if (!composed.empty()) return composed[0].text(0);
        long long shippedThrough = 0;
        const std::string answer = compose(previousDayStart(issued), issued, shippedThrough);
        s_.query("INSERT INTO papers (day, shipped_through, answer) VALUES ($1, $2, $3) ON CONFLICT (day) DO NOTHING",
                 {day, shippedThrough, answer});
        return s_.query("SELECT answer FROM papers WHERE day = $1", {day})[0].text(0);
    });
}

long long PaperRepo::countShipped(long long from, long long to) {
    return s_.query("SELECT COUNT(*) FROM shipments WHERE shipped_at >= $1 AND shipped_at < $2", {from, to})[0].integer(
        0);
}

std::string PaperRepo::compose(long long from, long long to, long long& shippedThrough) {
    const long long shipped = countShipped(from, to);
    const long long before = countShipped(previousDayStart(from), from);
    const long long owners = s_.query("SELECT COUNT(*) FROM owners WHERE registered_at < $1", {to})[0].integer(0);
    // The national count before the day: the previous paper (issued that day) kept it.
    const auto previous = s_.query("SELECT shipped_through FROM papers WHERE day = $1", {Clock::localDate(from)});
    const long long base = !previous.empty()
                               ? previous[0].integer(0)
                               : s_.query("SELECT COUNT(*) FROM shipments WHERE shipped_at < $1", {from})[0].integer(0);
    shippedThrough = base + shipped;

    long long topCount = 0;
    const std::string top = topEntries(from, to, topCount);
    long long luckyCount = 0;
    const std::string lucky = luckyEntries(from, to, base, shipped, luckyCount);
    return std::to_string(shipped) + "," + std::to_string(shipped - before) + "," + std::to_string(owners) + "," +
           std::to_string(topCount) + top + "," + std::to_string(luckyCount) + lucky;
}

// Each entry: price, breed, owner number, rank (equal prices share it), owner name.
std::string PaperRepo::topEntries(long long from, long long to, long long& count) {
    const auto rows = s_.query(
        "SELECT s.price, s.b_type, s.owner_no, o.name FROM shipments s JOIN owners o ON o.owner_no = s.owner_no "
        "WHERE s.shipped_at >= $1 AND s.shipped_at < $2 ORDER BY s.price DESC, s.id ASC LIMIT $3",
        {from, to, static_cast<long long>(kTopEntries)});
    std::string out;
    long long rank = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].integer(0) != rows[i - 1].integer(0)) rank = static_cast<long long>(i) + 1;
        out += "," + rows[i].text(0) + "," + rows[i].text(1) + "," + rows[i].text(2) + "," + std::to_string(rank) +
               "," + rows[i].text(3);
    }
    count = static_cast<long long>(rows.size());
    return out;
}

// The lucky numbers are the round numbers of the national count (every pig ever
// shipped, in order) reached that day: multiples of the smallest power of ten from
// 100 up that gives at most kMaxLucky of them. Each entry: breed, price, owner number,
// the lucky number, owner name.
std::string PaperRepo::luckyEntries(long long from, long long to, long long base, long long shipped, long long& count) {
    count = 0;
    if (shipped == 0) return {};
    long long step = kMinLuckyStep;
    while ((base + shipped) / step - base / step > kMaxLucky) step *= 10;
    std::string out;
    for (long long number = (base / step + 1) * step; number <= base + shipped; number += step) {
        const auto rows = s_.query(
            "SELECT s.b_type, s.price, s.owner_no, o.name FROM shipments s JOIN owners o ON o.owner_no = s.owner_no "
            "WHERE s.shipped_at >= $1 AND s.shipped_at < $2 ORDER BY s.id ASC LIMIT 1 OFFSET $3",
            {from, to, number - base - 1});
        if (rows.empty()) break;
        out += "," + rows[0].text(0) + "," + rows[0].text(1) + "," + rows[0].text(2) + "," + std::to_string(number) +
               "," + rows[0].text(3);
        ++count;
    }
    return out;
}
