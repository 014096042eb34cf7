#pragma once
#include "TestServer.h"

#include <sys/types.h>

#include <string>
#include <vector>

// A server binary of its own, on a free port, stopped when the test ends. `fileLimit`
// other than 0 starts it with that many file descriptors at most; `user` runs it as that
// user (the tests run as root); its standard error goes to `errorLog`.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& dbUrl, const std::vector<std::string>& extraArgs = {}, int fileLimit = 0,
                           const std::string& user = "", const std::string& errorLog = "/dev/null");
    ~ServerProcess() { stop(SIGTERM); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    void stop(int signal);
    unsigned short port() const { return port_; }
    pid_t pid() const { return pid_; }
    HttpResult post(const std::string& path, const std::string& body) const {
        return httpRequest(port_, "POST", "/" + path, body);
    }
    HttpResult get(const std::string& path) const { return httpRequest(port_, "GET", "/" + path); }
    // User and system CPU time so far, in clock ticks.
    long long cpuTicks() const;

private:
    pid_t pid_ = 0;
    unsigned short port_ = 0;
};
