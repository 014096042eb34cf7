/*
 * Counts each answered request under its endpoint's label and prints the figures as Prometheus
 * text. The constructor builds the label table, record() bumps one entry's atomics and write()
 * walks the same entries once per metric. The table does not change after construction, so threads
 * need no lock to look it up.
 */
#include "ServerMetrics.h"

ServerMetrics::ServerMetrics(std::vector<std::string> endpoints) : names_(std::move(endpoints)) {
    names_.emplace_back("other");
    for (std::size_t i = 0; i < names_.size(); ++i) stats_.push_back(std::make_unique<Endpoint>());
    // The keys are views of the strings in names_, so that vector must be complete first: growing
    // it later could move them.
    for (std::size_t i = 0; i < names_.size(); ++i) index_.emplace(names_[i], i);
    other_ = names_.size() - 1;
}

void ServerMetrics::record(std::string_view endpoint, int status, std::chrono::steady_clock::duration elapsed) {
    const auto it = index_.find(endpoint);
    Endpoint& e = *stats_[it == index_.end() ? other_ : it->second];
    e.requests.fetch_add(1, std::memory_order_relaxed);
    if (status >= 400 && status < 500) e.clientErrors.fetch_add(1, std::memory_order_relaxed);
    if (status >= 500) e.serverErrors.fetch_add(1, std::memory_order_relaxed);
    // A 503 counts twice, as a server error and as busy.
    if (status == 503) e.busy.fetch_add(1, std::memory_order_relaxed);
    e.latency.record(elapsed);
}

void ServerMetrics::write(std::string& out) const {
    // Prometheus wants a metric's lines together, so the loop over the endpoints runs inside each
    // metric.
    const auto each = [&](const char* name, const char* help, const char* type, auto&& line) {
        out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
        for (std::size_t i = 0; i < names_.size(); ++i) line(name, "endpoint=\"" + names_[i] + "\"", *stats_[i]);
    };
    const auto counter = [&](auto member) {
        return [&out, member](const char* name, const std::string& labels, const Endpoint& e) {
            out += std::string(name) + "{" + labels + "} " + std::to_string((e.*member).load()) + "\n";
        };
    };
    each("hogmire_requests_total", "Requests answered.", "counter", counter(&Endpoint::requests));
    each("hogmire_client_errors_total", "Requests answered 4xx.", "counter", counter(&Endpoint::clientErrors));
    each("hogmire_server_errors_total", "Requests answered 5xx.", "counter", counter(&Endpoint::serverErrors));
    each("hogmire_busy_total", "Requests answered 503 because the database could not be had in time.", "counter",
         counter(&Endpoint::busy));
    each("hogmire_request_duration_seconds", "Time from a request read to its answer written.", "histogram",
         [&](const char* name, const std::string& labels, const Endpoint& e) { e.latency.write(out, name, labels); });
}
