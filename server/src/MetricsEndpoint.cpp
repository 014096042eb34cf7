/*
 * Builds the metrics page anew for each accepted request, from the request metrics, the database
 * pool, the HTTP server and the shipment batches. `handle` checks the path, then the method, and
 * only then has `text` gather the figures.
 */
#include "MetricsEndpoint.h"

namespace {

// Writes one unlabelled metric with its heading, so it should run once per name on a page. `type`
// is passed in because counters are written through it as well.
void gauge(std::string& out, const char* name, const char* type, const char* help, std::size_t value) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n" + name + " " +
           std::to_string(value) + "\n";
}

} // namespace

std::string MetricsEndpoint::text() const {
    std::string out;
    metrics_.write(out);
    // The histogram writes samples only, so its heading is added here and must carry the same name
    // as the call below.
    out +=
        "# HELP hogmire_database_wait_seconds Time a request waited for a database session.\n"
        "# TYPE hogmire_database_wait_seconds histogram\n";
    pool_.waits().write(out, "hogmire_database_wait_seconds", "");
    gauge(out, "hogmire_connections_open", "gauge", "Open client connections.", http_.openConnections());
    gauge(out, "hogmire_connections_limit", "gauge", "The most client connections kept open.", http_.connectionLimit());
    gauge(out, "hogmire_connections_shed_total", "counter",
          "Connections closed to make room, longest waiting for a request first.", http_.shedConnections());
    gauge(out, "hogmire_accept_errors_total", "counter", "Failed accepts (out of descriptors and the like).",
          http_.acceptErrors());
    // Reports over batches: how many reports a commit serves.
    gauge(out, "hogmire_shipment_batches_total", "counter", "Committed batches of shipment reports.",
          shipments_.batches());
    gauge(out, "hogmire_shipment_reports_total", "counter", "Shipment reports committed in those batches.",
          shipments_.committedReports());
    return out;
}

Reply MetricsEndpoint::handle(const Request& request) {
    const std::string_view target = request.target;
    // The query string is ignored: "/metrics?x=1" counts as "/metrics", and without a '?' the
    // whole target is compared. A POST to another path therefore gets 404, not 405.
    if (target.substr(0, target.find('?')) != "/metrics") return Reply::text("not found\n", 404);
    if (request.method != "GET" && request.method != "HEAD") {
        Reply refused = Reply::text("use GET\n", 405);
        // HTTP requires a 405 answer to list the methods allowed.
        refused.headers.emplace_back("Allow", "GET, HEAD");
        return refused;
    }
    return {200, "text/plain; version=0.0.4; charset=utf-8", text(), {}};
}
