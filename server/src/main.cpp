// hogmire-server: serve the game, or run an operator command (admin ...).
#include "Admin.h"
#include "Args.h"
#include "Schema.h"
#include "ServerApp.h"
#include "Usage.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The prize link key: the file's first line, kept out of the command line (which every
// user of the machine can read) and out of every log.
std::string readLinkKey(const std::string& path) {
    std::ifstream in(path);
    std::string key;
    // An empty file ends here like an unreadable one, since getline fails when there is no first
    // line to read.
    if (!in || !std::getline(in, key)) throw UsageError("--link-key-file: cannot read " + path);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ' || key.back() == '\t')) key.pop_back();
    // The length counts after trailing carriage returns, spaces and tabs are gone: a file with
    // Windows line ends gives the same key, and padding does not help to reach 32. The message
    // leaves the key out.
    if (key.size() < 32) throw UsageError("--link-key-file: the key must be at least 32 characters");
    return key;
}

// The options start after the word "admin", hence the 2 where serve() has 1. The schema is
// migrated before the command runs, so a command can rely on the current tables. The database is
// declared before its session and so outlives it.
int admin(int argc, char** argv) {
    const Args args(argc, argv, 2);
    auto database = openDatabase(args.option("db", "sqlite:hogmire.db"));
    auto session = database->connect();
    schema::migrate(*session);
    return runAdmin(*session, Clock(args.number("clock-offset", 0)), args, std::cout, std::cerr);
}

// Reads and checks every option before the server is built, then blocks the stop signals, starts
// the server and sleeps until one of them arrives. A refused value throws UsageError, which main()
// turns into the usage text and exit code 2.
int serve(int argc, char** argv) {
    const Args args(argc, argv, 1);
    const auto& words = args.words();
    // main() looks for "admin" in argv[1] alone, so "--db x admin" arrives here and gets a message
    // that names the mistake.
    if (std::find(words.begin(), words.end(), "admin") != words.end()) {
        throw UsageError("\"admin\" comes first; its options follow it");
    }
    // Checked before the values are read, so a misspelt option is refused instead of leaving its
    // default in force. A new option must be added to this list as well as read below.
    args.allowOnly({"listen",
                    "db",
                    "base-url",
                    "master-data",
                    "clock-offset",
                    "threads",
                    "io-threads",
                    "max-connections",
                    "db-wait-ms",
                    "shipment-batch",
                    "shipment-committers",
                    "metrics-listen",
                    "maintenance-poll-ms",
                    "rank-compact-ms",
                    "list-cache-ms",
                    "link-key-file",
                    "registrations-per-minute",
                    "real-ip-from",
                    "play",
                    "help"},
                   0);
    if (args.flag("help")) {
        std::cout << usageText();
        return 0;
    }
    ServerOptions options;
    if (const auto listen = args.option("listen")) parseListen(*listen, options);
    options.db = args.option("db", options.db);
    options.baseUrl = args.option("base-url", "");
    options.masterData = args.option("master-data", options.masterData);
    options.clockOffset = args.number("clock-offset", 0);
    options.threads = static_cast<int>(args.number("threads", options.threads));
    options.ioThreads = static_cast<int>(args.number("io-threads", options.ioThreads));
    options.maxConnections = static_cast<std::size_t>(args.number("max-connections", 0));
    options.dbWaitMs = static_cast<int>(args.number("db-wait-ms", options.dbWaitMs));
    options.shipmentBatch = static_cast<int>(args.number("shipment-batch", options.shipmentBatch));
    if (options.shipmentBatch < 1) throw UsageError("--shipment-batch takes a positive number");
    options.shipmentCommitters = static_cast<int>(args.number("shipment-committers", options.shipmentCommitters));
    if (options.shipmentCommitters < 0) throw UsageError("--shipment-committers takes 0 (the backend's) or more");
    if (const auto metrics = args.option("metrics-listen"))
        parseListen(*metrics, options.metricsHost, options.metricsPort);
    // The connection limit is read again as a signed number, because the std::size_t in options
    // cannot be negative: -1 has already become a huge value there.
    if (options.ioThreads < 1 || options.dbWaitMs < 1 || args.number("max-connections", 0) < 0) {
        throw UsageError("--io-threads and --db-wait-ms take a positive number, --max-connections 0 or more");
    }
    options.maintenancePollMs = static_cast<int>(args.number("maintenance-poll-ms", options.maintenancePollMs));
    options.rankCompactMs = static_cast<int>(args.number("rank-compact-ms", options.rankCompactMs));
    options.listCacheMs = static_cast<int>(args.number("list-cache-ms", options.listCacheMs));
    if (const auto keyFile = args.option("link-key-file")) options.linkKey = readLinkKey(*keyFile);
    options.registrationsPerMinute =
        static_cast<int>(args.number("registrations-per-minute", options.registrationsPerMinute));
    options.realIpFrom = args.option("real-ip-from", "");
    options.playDir = args.option("play", "");
    // Without --play the folder stays empty and is not checked. Otherwise it must hold an
    // index.html, so that a wrong path stops the start.
    if (!options.playDir.empty() &&
        !std::filesystem::is_regular_file(std::filesystem::path(options.playDir) / "index.html")) {
        throw UsageError("--play takes the web stage's folder (scripts/build-web lays it out)");
    }
    if (options.registrationsPerMinute < 0) throw UsageError("--registrations-per-minute takes 0 or more");
    if (options.listCacheMs < 0) throw UsageError("--list-cache-ms takes 0 or more");
    if (options.threads < 1 || options.maintenancePollMs < 0 || options.rankCompactMs < 1) {
        throw UsageError("--threads and --rank-compact-ms take a positive number");
    }

    // sigwait() needs both signals blocked in every thread. This has to come before the server
    // starts its threads: one that left them open could take the default action and end the
    // process without stop().
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // the pool threads inherit the mask

    ServerApp app(options);
    app.start();
    std::printf("hogmire-server listening on %s:%u\n", options.listenHost.c_str(), static_cast<unsigned>(app.port()));
    if (app.metricsPort()) {
        std::printf("hogmire-server metrics on %s:%u\n", options.metricsHost.c_str(),
                    static_cast<unsigned>(app.metricsPort()));
    }
    // Into a pipe or a file stdout is buffered, and the wait below would hold these lines back
    // until the server ends.
    std::fflush(stdout);
    int received = 0;
    // Both signals stop the server in the same way, so the one received is not looked at.
    sigwait(&signals, &received);
    app.stop();
    app.wait();
    return 0;
}

} // namespace

// The first argument alone chooses between operator command and server. Exit code 2 means a
// refused command line and comes with the usage; 1 means any other failure, with its message
// alone. UsageError is caught first to keep the two apart.
int main(int argc, char** argv) {
    try {
        if (argc > 1 && std::strcmp(argv[1], "admin") == 0) return admin(argc, argv);
        return serve(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "hogmire-server: " << e.what() << "\n" << usageText();
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "hogmire-server: " << e.what() << "\n";
        return 1;
    }
}
