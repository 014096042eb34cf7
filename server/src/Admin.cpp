/*
 * Runs the operator's commands from a parsed command line against one database session. runAdmin()
 * picks a handler by the first word; the handler goes by the second word where there is one,
 * checks the options with accept() before it reads or changes records, and prints its result to
 * `out`. Wrong input is thrown as UsageError from wherever it is found and caught in one place,
 * where it becomes a message and exit code 2.
 */
#include "Admin.h"

#include "EventRepo.h"
#include "FlagRepo.h"
#include "MessageRepo.h"
#include "OwnerRepo.h"
#include "SessionPool.h"
#include "Usage.h"

#include <set>

namespace {

// The options a command takes besides the ones every command takes; `words` counts the
// command's own words (e.g. "notice withdraw 3" is three).
void accept(const Args& args, std::set<std::string> options, std::size_t words) {
    // Added here for every command, so callers name just their own options.
    options.insert({"db", "clock-offset"});
    args.allowOnly(options, words);
}

// Texts that travel in comma-separated answers may not hold a comma.
std::string answerText(const Args& args, const std::string& name, bool required) {
    const auto v = args.option(name);
    // Required means given and not empty. An optional text left out becomes "" below.
    if (required && (!v || v->empty())) throw UsageError("--" + name + " is required");
    const std::string text = v.value_or("");
    if (text.find(',') != std::string::npos) throw UsageError("--" + name + " may not contain a comma");
    if (text.find('\n') != std::string::npos) throw UsageError("--" + name + " may not contain a line break (use /)");
    return text;
}

long long dateTime(const Args& args, const std::string& name) {
    const auto v = args.option(name);
    if (!v) throw UsageError("--" + name + " \"YYYY-MM-DD HH:MM:SS\" is required");
    const auto t = Clock::parseLocalDateTime(*v);
    if (!t) throw UsageError("--" + name + " is not a date-time \"YYYY-MM-DD HH:MM:SS\"");
    return *t;
}

// Wraps the command's third word as the option "--id" of an Args of its own, so the number parsing
// for options serves a bare word too. Ids below 1 are refused.
long long idWord(const Args& args) {
    const Args one(std::vector<std::string>{"--id", args.word(2)});
    const long long id = one.number("id", 0);
    if (id <= 0) throw UsageError("give the number of the record");
    return id;
}

int notice(SqlSession& s, const Clock& clock, const Args& args, std::ostream& out) {
    MessageRepo messages(s);
    const std::string action = args.word(1);
    if (action == "add") {
        accept(args, {"comment", "url"}, 2);
        const std::string comment = answerText(args, "comment", true);
        const std::string url = answerText(args, "url", false);
        out << "notice " << messages.addNotice(comment, url, clock.now()) << " added\n";
    } else if (action == "withdraw") {
        accept(args, {}, 3);
        const long long id = idWord(args);
        messages.withdrawNotice(id);
        out << "notice " << id << " withdrawn\n";
    } else if (action == "list") {
        accept(args, {}, 2);
        for (const auto& n : messages.activeNotices()) out << n.id << "\t" << n.comment << "\t" << n.url << "\n";
    } else {
        throw UsageError("notice add --comment TEXT [--url URL] | notice withdraw ID | notice list");
    }
    return 0;
}

int gift(SqlSession& s, const Clock& clock, const Args& args, std::ostream& out) {
    MessageRepo messages(s);
    const std::string action = args.word(1);
    if (action == "send") {
        accept(args, {"owner", "all", "kind", "amount", "message"}, 2);
        // Api::gift() sends the stored word to the client unchanged, so changing a spelling here
        // changes that answer.
        static const std::set<std::string> kinds = {"rare", "nomal", "point", "contact"};
        const std::string kind = answerText(args, "kind", true);
        if (!kinds.count(kind)) throw UsageError("--kind is one of rare, nomal, point, contact");
        // The game opens a gift only for an amount above 0; a contact's amount is not shown.
        const long long amount = args.number("amount", kind == "contact" ? 1 : -1);
        // A missing amount arrives as -1 and fails here, except for a contact, whose default of 1
        // passes.
        if (amount < 1 || amount > 1'000'000) throw UsageError("--amount 1 to 1000000 is required");
        const std::string message = answerText(args, "message", true);
        // Equal means that both were given or neither was; exactly one is needed.
        if (args.flag("all") == args.option("owner").has_value()) throw UsageError("give --owner NUMBER or --all");
        // 0 marks a gift for all owners, and the list below prints it as "all".
        long long owner = 0;
        if (!args.flag("all")) {
            owner = args.number("owner", 0);
            // 0 would turn the gift into one for everybody, and the API takes 1 for the top of a
            // list, so owner numbers start at 2.
            if (owner < 2 || !OwnerRepo(s).find(owner)) throw UsageError("no owner " + std::to_string(owner));
        }
        out << "gift " << messages.addGift(owner, kind, amount, message, clock.now()) << " sent to "
            << (owner ? "owner " + std::to_string(owner) : std::string("all owners")) << "\n";
    } else if (action == "list") {
        accept(args, {}, 2);
        for (const auto& g : messages.gifts()) {
            out << g.id << "\t" << (g.owner ? std::to_string(g.owner) : "all") << "\t" << g.kind << "\t" << g.amount
                << "\t" << g.message << "\n";
        }
    } else {
        throw UsageError("gift send (--owner N | --all) --kind KIND --amount N --message TEXT | gift list");
    }
    return 0;
}

int event(SqlSession& s, const Clock& clock, const Args& args, std::ostream& out) {
    EventRepo events(s);
    const std::string action = args.word(1);
    if (action == "schedule") {
        accept(args, {"start", "end", "results-until"}, 2);
        const long long start = dateTime(args, "start");
        const long long end = dateTime(args, "end");
        const long long until = dateTime(args, "results-until");
        // Strict on both sides, so neither the event nor the time from its end to results-until
        // can be empty.
        if (!(start < end && end < until)) throw UsageError("need start < end < results-until");
        out << "event " << events.schedule(start, end, until) << " scheduled\n";
    } else if (action == "list") {
        accept(args, {}, 2);
        const long long now = clock.now();
        // Indexed by the number of the phase, so the words must stand in the order of the
        // EventPhase values.
        static const char* names[] = {"none", "running", "tallying", "results"};
        for (const auto& e : events.all()) {
            out << e.id << "\t" << Clock::formatLocal(e.startsAt) << "\t" << Clock::formatLocal(e.endsAt) << "\t"
                << Clock::formatLocal(e.resultsUntil) << "\t" << (e.tallied ? "tallied" : "-") << "\t"
                << (e.published ? "published" : "-") << "\t" << names[static_cast<int>(EventRepo::phase(e, now))]
                << "\n";
        }
    } else if (action == "tally" || action == "publish") {
        accept(args, {}, 3);
        const long long id = idWord(args);
        const auto e = events.find(id);
        if (!e) throw UsageError("no event " + std::to_string(id));
        // Shipments are still recorded under a running event, so a tally taken before its end
        // could miss some.
        if (clock.now() < e->endsAt) throw UsageError("event " + std::to_string(id) + " has not ended yet");
        if (action == "tally") {
            inTransaction(s, [&] { events.tally(id); });
            out << "event " << id << " tallied\n";
        } else {
            // The flag comes from the record read above, so the tally has to be done by an earlier
            // run of the command.
            if (!e->tallied) throw UsageError("tally event " + std::to_string(id) + " before publishing");
            events.publish(id);
            out << "event " << id << " results published\n";
        }
    } else {
        throw UsageError(
            "event schedule --start T --end T --results-until T | event list | event tally ID | event publish ID");
    }
    return 0;
}

int maintenance(SqlSession& s, const Args& args, std::ostream& out) {
    FlagRepo flags(s);
    const std::string action = args.word(1);
    accept(args, {}, 2);
    if (action == "on" || action == "off") {
        // The action word itself is the stored value. The answer below reads the flag back, so on,
        // off and status all print what is stored.
        flags.set("maintenance", action);
    } else if (action != "status") {
        throw UsageError("maintenance on | off | status");
    }
    out << "maintenance " << (flags.maintenance() ? "on" : "off") << "\n";
    return 0;
}

int summary(SqlSession& s, const Clock& clock, const Args& args, std::ostream& out) {
    accept(args, {"day"}, 1);
    const auto day = args.option("day");
    const auto parsed =
        day ? Clock::parseLocalDate(*day) : std::optional<std::int64_t>(Clock::localDayStart(clock.now()));
    if (!parsed) throw UsageError("--day is not a date YYYY-MM-DD");
    const long long from = *parsed;
    // Goes to about noon of the next day and cuts back to its midnight, which also holds when the
    // clocks change: from the start of a 25-hour day 36 hours reach 11:00, of a 23-hour day 13:00,
    // and both fall in the next day.
    const long long to = Clock::localDayStart(from + 36 * 3600);
    // Aggregates without GROUP BY give one row even when nothing was shipped, so [0] exists; SUM
    // and MAX are NULL then, and COALESCE makes them 0.
    const auto ship = s.query(
        "SELECT COUNT(*), COALESCE(SUM(price), 0), COUNT(DISTINCT owner_no), COALESCE(MAX(price), 0) "
        "FROM shipments WHERE shipped_at >= $1 AND shipped_at < $2",
        {from, to})[0];
    const auto owners =
        s.query("SELECT COUNT(*) FROM owners WHERE registered_at >= $1 AND registered_at < $2", {from, to})[0];
    // Counted up to the end of the chosen day, so later registrations do not show in a past day's
    // total.
    const auto all = s.query("SELECT COUNT(*) FROM owners WHERE registered_at < $1", {to})[0];
    // The maintenance line tells the state at the time of asking, whatever day was chosen.
    out << "day " << Clock::localDate(from) << "\n"
        << "new owners\t" << owners.integer(0) << "\n"
        << "owners in all\t" << all.integer(0) << "\n"
        << "pigs shipped\t" << ship.integer(0) << "\n"
        << "points paid\t" << ship.integer(1) << "\n"
        << "owners shipping\t" << ship.integer(2) << "\n"
        << "highest price\t" << ship.integer(3) << "\n"
        << "maintenance\t" << (FlagRepo(s).maintenance() ? "on" : "off") << "\n";
    return 0;
}

} // namespace

int runAdmin(SqlSession& session, const Clock& clock, const Args& args, std::ostream& out, std::ostream& err) {
    // Covers reading the first word as well as the handlers. Exceptions of other types are not
    // caught here and go on to the caller.
    try {
        const std::string group = args.word(0);
        if (group == "notice") return notice(session, clock, args, out);
        if (group == "gift") return gift(session, clock, args, out);
        if (group == "event") return event(session, clock, args, out);
        if (group == "maintenance") return maintenance(session, args, out);
        if (group == "summary") return summary(session, clock, args, out);
        throw UsageError("admin commands: notice, gift, event, maintenance, summary");
    } catch (const UsageError& e) {
        err << "hogmire-server admin: " << e.what() << "\n" << usageText();
        return 2;
    }
}
