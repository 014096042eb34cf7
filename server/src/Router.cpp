/*
 * Finds what answers a request's target: the play folder, the ping and health checks, an endpoint
 * or a page. route() does it all on the calling thread, from the prefix test through dispatch() to
 * the log line; answerWithoutDatabase() takes only what needs no session or lies in memory, and
 * handleLater() lets an endpoint answer through a callback. They share the maintenance switch,
 * kept in two atomics and read again from the database once it is older than the poll interval.
 */
#include "Router.h"

#include "FlagRepo.h"
#include "PageLanguage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>

#include <unistd.h>

namespace {

long long steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Paths are logged without their query and never with a body: bodies carry tokens.
// Put together here and written in one system call, bypassing stdio: printf's formatting
// and the lock of the stderr stream, which the network threads took turns at, showed
// under load. One write of a short line is never split by another thread's.
void logLine(const std::string& method, const std::string& path, int status, double ms) {
    std::array<char, 256> line;
    char* at = line.data();
    char* const end = line.data() + line.size();
    const auto put = [&](std::string_view text) {
        // The strict comparison leaves at least one byte free. A piece that does not fit sets `at`
        // to null, which turns every later put() and number() into a no-op, so a truncated line is
        // never sent.
        if (at && static_cast<std::size_t>(end - at) > text.size()) {
            at = std::copy(text.begin(), text.end(), at);
        } else {
            at = nullptr;
        }
    };
    const auto number = [&](auto value, auto... format) {
        if (!at) return;
        const auto [next, ec] = std::to_chars(at, end, value, format...);
        at = ec == std::errc{} ? next : nullptr;
    };
    put(method);
    put(" /");
    put(path);
    put(" ");
    number(status);
    put(" ");
    number(ms, std::chars_format::fixed, 2);
    put("ms\n");
    if (!at) {
        std::fprintf(stderr, "%s /%s %d %.2fms\n", method.c_str(), path.c_str(), status, ms);
        return;
    }
    // A log that cannot be written loses the line, not the request.
    [[maybe_unused]] const auto written =
        ::write(STDERR_FILENO, line.data(), static_cast<std::size_t>(at - line.data()));
}

double msSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

} // namespace

Router::Router(ServerContext& context, std::string pathPrefix, int maintenancePollMs, std::string realIpFrom)
    : ctx_(context),
      api_(context),
      pages_(context),
      prefix_("/" + std::move(pathPrefix)),
      pollMs_(maintenancePollMs),
      realIpFrom_(std::move(realIpFrom)) {
    // endpoints_ is filled only here; endpoint() hands out views of its strings, so changing the
    // set later could leave them dangling.
    for (auto& path : api_.paths()) endpoints_.insert(std::move(path));
    endpoints_.insert({"pig/ping", "pig/health", "pages"});
}

// The health check looks at the file, not into the database: it answers also while
// every database session is busy.
bool Router::needsDatabase(const Request& request) const {
    // A target outside the prefix needs no session, since route() answers it with 404 or the
    // root's favicon. What is exempt here must also get through dispatch() without a session.
    const auto rest = underPrefix(request.target);
    return rest && *rest != "pig/ping" && *rest != "pig/health" && *rest != "favicon.ico" &&
           !(play_ && PlayFiles::handles(std::string(*rest)));
}

// An empty result has logged nothing and answered nothing: the request still has to go through
// handle() or handleLater().
std::optional<Reply> Router::answerWithoutDatabase(const Request& request) {
    if (!needsDatabase(request)) return route(request);
    return fromMemory(request);
}

// An endpoint's answer kept in memory, while the maintenance switch is known to be off.
std::optional<Reply> Router::fromMemory(const Request& request) {
    if (request.method != "POST") return std::nullopt;
    const auto started = std::chrono::steady_clock::now();
    const std::string path(underPrefix(request.target).value_or(""));
    // Comparing the optional with false turns away both a switch that is on and one whose state is
    // too old to know; this path must not ask the database.
    if (!api_.handles(path) || maintenanceKnown() != false) return std::nullopt;
    auto reply = api_.fromMemory(path, FormBody::parse(request.body));
    if (reply) {
        logLine(request.method, path, reply->status, msSince(started));
    }
    return reply;
}

std::string Router::clientAddress(const Request& request) const {
    if (!realIpFrom_.empty() && request.peerAddress == realIpFrom_ && !request.realIp.empty()) return request.realIp;
    return request.peerAddress;
}

// For a load balancer or a watchdog: fails once the storage stopped taking writes.
Reply Router::health() {
    if (ctx_.storage.writable()) return Reply::text("ok");
    return Reply::text("storage lost: " + ctx_.storage.problem() + "\n", 503);
}

std::vector<std::string> Router::endpoints() const { return {endpoints_.begin(), endpoints_.end()}; }

// Gives the label a request is counted under: with the prefix "/game/", "/game/pig/ping?x=1" gives
// "pig/ping". The view comes from endpoints_ or a literal, not from the local path, so it outlives
// the call.
std::string_view Router::endpoint(std::string_view target) const {
    const auto rest = underPrefix(target);
    if (!rest) return "other";
    const std::string path(*rest);
    const auto it = endpoints_.find(path);
    if (it != endpoints_.end()) return *it;
    return pages_.handles(path) ? "pages" : "other";
}

std::optional<bool> Router::maintenanceKnown() const {
    const long long checked = checkedAtMs_.load();
    // -1 means never read. With a poll interval of 1000, a value read at 5000 serves through 5999;
    // an interval of 0 makes every call ask again.
    if (checked < 0 || steadyMs() - checked >= pollMs_) return std::nullopt;
    return maintenance_.load();
}

bool Router::maintenance() {
    if (const auto known = maintenanceKnown()) return *known;
    // Taken before the lease, so time spent waiting for a session counts towards the value's age.
    const long long now = steadyMs();
    auto session = ctx_.pool.lease();
    // The value is stored before its time: a thread that sees the new time must not pair it with
    // the old value. Threads that find it expired together may each read the flag.
    maintenance_ = FlagRepo(*session).maintenance();
    checkedAtMs_ = now;
    return maintenance_.load();
}

Reply Router::route(const Request& request) {
    const auto started = std::chrono::steady_clock::now();
    const auto q = request.target.find('?');
    std::string path = request.target.substr(0, q);
    const std::string query = q == std::string::npos ? std::string{} : request.target.substr(q + 1);
    Reply reply;
    if (path == "/favicon.ico" && prefix_ != "/") {
        // Browsers ask the root for it whatever the pages' path.
        path = "favicon.ico";
        reply = dispatch(request, path, query);
    } else if (path.rfind(prefix_, 0) != 0) {
        reply = Reply::text("not found\n", 404);
    } else {
        path = path.substr(prefix_.size());
        try {
            reply = dispatch(request, path, query);
        } catch (...) {
            reply = failed(path, std::current_exception());
        }
    }
    logLine(request.method, path, reply.status, msSince(started));
    return reply;
}

void Router::handleLater(const Request& request, Answer answer) {
    const std::string path(underPrefix(request.target).value_or(""));
    if (request.method != "POST" || !api_.answersLater(path)) {
        answer(route(request));
        return;
    }
    // The callback may run after this call has returned, so it holds its own copies rather than
    // the request. `answer` is moved in: from here on only finish() can reply.
    const auto finish = [method = request.method, path, started = std::chrono::steady_clock::now(),
                         answer = std::move(answer)](Reply reply) {
        logLine(method, path, reply.status, msSince(started));
        answer(std::move(reply));
    };
    try {
        if (maintenance()) {
            finish(Reply::text("-9999"));
            return;
        }
        // The callback keeps `this`, so the router must outlive the reports still waiting.
        api_.handleLater(path, FormBody::parse(request.body), clientAddress(request),
                         [this, path, finish](const std::exception_ptr& error, Reply reply) {
                             finish(error ? failed(path, error) : std::move(reply));
                         });
    } catch (...) {
        finish(failed(path, std::current_exception())); // nothing was under way
    }
}

// Returns a view into the target, valid only as long as the caller's string. Under the prefix
// "/game/", "/game/" gives an empty path but "/game" gives nothing, as the prefix's last slash is
// missing.
std::optional<std::string_view> Router::underPrefix(std::string_view target) const {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path.rfind(prefix_, 0) != 0) return std::nullopt;
    return path.substr(prefix_.size());
}

Reply Router::failed(const std::string& path, const std::exception_ptr& error) {
    try {
        // Rethrown only to sort it by type. Handlers are tried in order, so the particular cases
        // stand before std::exception; the last two tell the client no more than "server error".
        std::rethrow_exception(error);
    } catch (const SqlReadOnly& e) {
        ctx_.storage.refused(e.what());
        return Reply::writesRefused();
    } catch (const SqlRetryable& e) {
        std::fprintf(stderr, "request busy: /%s: %s\n", path.c_str(), e.what());
        return Reply::busy();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "request failed: /%s: %s\n", path.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "request failed: /%s\n", path.c_str());
    }
    return Reply::text("server error\n", 500);
}

Reply Router::dispatch(const Request& request, const std::string& path, const std::string& query) {
    if (play_ && PlayFiles::handles(path)) {
        return play_->serve(request.method, path, request.acceptEncoding, request.ifNoneMatch);
    }
    if (path == "pig/ping") return Reply::text("ok"); // no database: the ceiling of the HTTP layer
    if (path == "pig/health") return health();
    if (api_.handles(path)) {
        // Asked before the method is looked at: during maintenance a GET gets "-9999" too, not
        // 405.
        if (maintenance()) return Reply::text("-9999");
        if (request.method != "POST") {
            Reply refused = Reply::text("use POST\n", 405);
            refused.headers.emplace_back("Allow", "POST");
            return refused;
        }
        return api_.handle(path, FormBody::parse(request.body), clientAddress(request));
    }
    if (pages_.handles(path)) {
        const bool form = request.method == "POST";
        const bool prizeForm = WebPages::isPrizeForm(path);
        // HEAD is answered as GET; the HTTP layer leaves the body out.
        PageRequest page{request.method == "HEAD" ? "GET" : request.method,
                         path,
                         FormBody::parse(query),
                         form ? FormBody::parse(request.body) : FormBody{},
                         request.cookie,
                         false,
                         ctx_.baseUrl + "favicon.ico"};
        page.japanese = page_language::japanese(page.query.text("l"), request.acceptLanguage);
        // Only POSTs and the prize form ask for the switch; other pages get false without the
        // database being read for it.
        Reply reply = pages_.handle(page, form || prizeForm ? maintenance() : false);
        if (reply.status == 405) reply.headers.emplace_back("Allow", prizeForm ? "GET, HEAD, POST" : "GET, HEAD");
        return reply;
    }
    return Reply::text("not found\n", 404);
}
