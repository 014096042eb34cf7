#pragma once
#include "Api.h"
#include "HttpHandler.h"
#include "PlayFiles.h"
#include "Reply.h"
#include "Request.h"
#include "ServerContext.h"
#include "WebPages.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

// Sends each request to the endpoints or the pages, answers "-9999" to every endpoint
// while maintenance is on, and writes one log line per request (path, status, time).
class Router : public HttpHandler {
public:
    Router(ServerContext& context, std::string pathPrefix, int maintenancePollMs, std::string realIpFrom = "");
    Reply route(const Request& request);
    // Serves the web stage's folder under "play/" from now on.
    void servePlay(std::filesystem::path root) { play_ = std::make_unique<PlayFiles>(std::move(root)); }

    std::optional<Reply> answerWithoutDatabase(const Request& request) override;
    Reply handle(const Request& request) override { return route(request); }
    // Shipment reports answer once their batch is committed, holding no thread meanwhile.
    void handleLater(const Request& request, Answer answer) override;
    std::vector<std::string> endpoints() const override;
    std::string_view endpoint(std::string_view target) const override;

private:
    Reply dispatch(const Request& request, const std::string& path, const std::string& query);
    bool needsDatabase(const Request& request) const;
    std::optional<Reply> fromMemory(const Request& request);
    bool maintenance();
    std::optional<bool> maintenanceKnown() const; // nothing when it is time to ask again
    Reply health();
    // A target's path under the endpoints' prefix, without its query; nothing outside it.
    std::optional<std::string_view> underPrefix(std::string_view target) const;
    // The answer to what a request threw.
    Reply failed(const std::string& path, const std::exception_ptr& error);
    std::string clientAddress(const Request& request) const;

    ServerContext& ctx_;
    Api api_;
    WebPages pages_;
    std::unique_ptr<PlayFiles> play_;
    const std::string prefix_;
    std::unordered_set<std::string> endpoints_;
    const int pollMs_;
    const std::string realIpFrom_;
    std::atomic<long long> checkedAtMs_{-1};
    std::atomic<bool> maintenance_{false};
};
