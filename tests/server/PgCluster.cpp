/*
 * Sets up a throwaway PostgreSQL server with shell commands and hands out new databases on it. The
 * first call of shared() runs initdb and pg_ctl in a temporary folder; later calls return the same
 * cluster, and its destructor stops the server and deletes the folder at program exit. Data, logs
 * and socket all live in that folder.
 */
#include "PgCluster.h"

#include <pqxx/pqxx>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

} // namespace

PgCluster& PgCluster::shared() {
    static PgCluster cluster;
    return cluster;
}

PgCluster::PgCluster() {
    const std::string bin = HOG_PG_BIN;
    const std::filesystem::path programs(bin);
    if (!std::filesystem::exists(programs / "initdb") || !std::filesystem::exists(programs / "pg_ctl")) {
        throw std::runtime_error("PostgreSQL programs not found in " + bin +
                                 " (install the Debian package postgresql); the PostgreSQL tests cannot run");
    }
    char pattern[] = "/tmp/hogpg.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary folder");
    dir_ = pattern;
    std::string as;
    // mkdtemp makes the folder for its owner alone, so nobody must own it before initdb writes
    // there.
    if (geteuid() == 0) {
        user_ = "nobody";
        run("chown nobody " + dir_);
        as = "runuser -u nobody -- ";
    }
    run(as + bin + "/initdb -D " + dir_ + "/data -A trust -U postgres --no-sync -E UTF8 > " + dir_ +
        "/initdb.log 2>&1");
    // -w holds the start until the server takes connections; the empty listen_addresses leaves
    // only the socket.
    run(as + bin + "/pg_ctl -D " + dir_ + "/data -w -l " + dir_ + "/server.log -o \"-k " + dir_ +
        " -c listen_addresses='' -F -c max_connections=200 -c shared_buffers=16MB\" start > /dev/null");
}

PgCluster::~PgCluster() {
    const std::string as = user_.empty() ? "" : "runuser -u " + user_ + " -- ";
    std::system(
        (as + std::string(HOG_PG_BIN) + "/pg_ctl -D " + dir_ + "/data -m immediate stop > /dev/null 2>&1").c_str());
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string PgCluster::createDatabase() {
    // The counter is raised first: process 4711 gets hog_test_4711_1, then hog_test_4711_2.
    const std::string name = "hog_test_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    pqxx::connection admin("postgresql://postgres@/postgres?host=" + dir_);
    // CREATE DATABASE cannot run inside a transaction block, hence nontransaction.
    pqxx::nontransaction txn(admin);
    txn.exec("CREATE DATABASE " + txn.quote_name(name));
    return "postgresql://postgres@/" + name + "?host=" + dir_;
}
