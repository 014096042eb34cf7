#pragma once
#include "Api.h"
#include "Reply.h"
#include "ServerContext.h"
#include "WebPages.h"

#include <atomic>
#include <string>

struct Request {
    std::string method;
    std::string target;
    std::string body;
    std::string cookie;
};

// Sends each request to the endpoints or the pages, answers "-9999" to every endpoint
// while maintenance is on, and writes one log line per request (path, status, time).
class Router {
public:
    Router(ServerContext& context, std::string pathPrefix, int maintenancePollMs);
    Reply route(const Request& request);

private:
    Reply dispatch(const Request& request, const std::string& path, const std::string& query);
    bool maintenance();

    ServerContext& ctx_;
    Api api_;
    WebPages pages_;
    const std::string prefix_;
    const int pollMs_;
    std::atomic<long long> checkedAtMs_{-1};
    std::atomic<bool> maintenance_{false};
};
