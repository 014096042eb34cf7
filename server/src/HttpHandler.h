#pragma once
#include "Reply.h"
#include "Request.h"

#include <string>
#include <string_view>
#include <vector>

// What the HTTP layer hands requests to.
class HttpHandler {
public:
    virtual ~HttpHandler() = default;
    // False for requests answered without the database: the network threads answer
    // those themselves, so they are never queued behind database work.
    virtual bool needsDatabase(const Request& request) const = 0;
    virtual Reply handle(const Request& request) = 0;
    // The endpoints counted apart in the figures, and which one a target is (one of
    // them, or "other").
    virtual std::vector<std::string> endpoints() const = 0;
    virtual std::string_view endpoint(std::string_view target) const = 0;
};
