#pragma once
#include "HttpHandler.h"
#include "HttpServer.h"
#include "ServerMetrics.h"
#include "SessionPool.h"
#include "ShipmentQueue.h"

// GET /metrics in the Prometheus text format, served on a listener of its own so that
// it stays off the public address: the endpoint figures, the database waits and the
// connections of the game's HTTP server, the shipment batches.
class MetricsEndpoint : public HttpHandler {
public:
    MetricsEndpoint(const ServerMetrics& metrics, const SessionPool& pool, const HttpServer& http,
                    const ShipmentQueue& shipments)
        : metrics_(metrics), pool_(pool), http_(http), shipments_(shipments) {}

    std::optional<Reply> answerWithoutDatabase(const Request& request) override { return handle(request); }
    Reply handle(const Request& request) override;
    std::vector<std::string> endpoints() const override { return {}; }
    std::string_view endpoint(std::string_view) const override { return "other"; }

    std::string text() const;

private:
    const ServerMetrics& metrics_;
    const SessionPool& pool_;
    const HttpServer& http_;
    const ShipmentQueue& shipments_;
};
