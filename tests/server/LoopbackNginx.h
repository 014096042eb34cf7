#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// Debian's nginx on loopback in a folder of its own, spreading requests over the given
// server ports as the production layout does; stopped when the test ends.
class LoopbackNginx {
public:
    explicit LoopbackNginx(const std::vector<unsigned short>& upstreams);
    ~LoopbackNginx();
    LoopbackNginx(const LoopbackNginx&) = delete;
    LoopbackNginx& operator=(const LoopbackNginx&) = delete;

    unsigned short port() const { return port_; }

private:
    std::string dir_;
    pid_t pid_ = 0;
    unsigned short port_ = 0;
};
