#pragma once
#include <string>
#include <utility>
#include <vector>

// One HTTP answer as the handlers build it.
struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    static Reply text(std::string body, int status = 200) {
        return {status, "text/plain; charset=utf-8", std::move(body), {}};
    }
    static Reply html(std::string body, int status = 200) {
        return {status, "text/html; charset=utf-8", std::move(body), {}};
    }
    // The database could not be had in time: the client may come back in a second.
    static Reply busy() { return {503, "text/plain; charset=utf-8", "busy, try again\n", {{"Retry-After", "1"}}}; }
    // The storage stopped taking writes (see StorageGuard).
    static Reply writesRefused() { return text("the database cannot take writes; the operator has been told\n", 503); }
};
