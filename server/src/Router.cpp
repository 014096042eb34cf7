#include "Router.h"

#include "FlagRepo.h"

#include <chrono>
#include <cstdio>

namespace {

long long steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Paths are logged without their query and never with a body: bodies carry tokens.
void logLine(const std::string& method, const std::string& path, int status, double ms) {
    std::fprintf(stderr, "%s /%s %d %.2fms\n", method.c_str(), path.c_str(), status, ms);
}

}  // namespace

Router::Router(ServerContext& context, std::string pathPrefix, int maintenancePollMs)
    : ctx_(context), api_(context), pages_(context), prefix_("/" + std::move(pathPrefix)), pollMs_(maintenancePollMs) {}

bool Router::maintenance() {
    const long long now = steadyMs();
    const long long checked = checkedAtMs_.load();
    if (checked >= 0 && now - checked < pollMs_) return maintenance_.load();
    auto session = ctx_.pool.lease();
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
    if (path.rfind(prefix_, 0) != 0) {
        reply = Reply::text("not found\n", 404);
    } else {
        path = path.substr(prefix_.size());
        try {
            reply = dispatch(request, path, query);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "request failed: /%s: %s\n", path.c_str(), e.what());
            reply = Reply::text("server error\n", 500);
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    logLine(request.method, path, reply.status, ms);
    return reply;
}

Reply Router::dispatch(const Request& request, const std::string& path, const std::string& query) {
    if (path == "pig/ping") return Reply::text("ok");  // no database: the ceiling of the HTTP layer
    if (api_.handles(path)) {
        if (maintenance()) return Reply::text("-9999");
        if (request.method != "POST") return Reply::text("use POST\n", 405);
        return api_.handle(path, FormBody::parse(request.body));
    }
    if (pages_.handles(path)) {
        const bool form = request.method == "POST";
        return pages_.handle(request.method, path, FormBody::parse(query),
                             form ? FormBody::parse(request.body) : FormBody{}, request.cookie,
                             form || path.rfind("pig/event/orderRegist_", 0) == 0 ? maintenance() : false);
    }
    return Reply::text("not found\n", 404);
}
