#pragma once
#include "Reply.h"
#include "Request.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the HTTP layer hands requests to.
class HttpHandler {
public:
    using Answer = std::function<void(Reply)>;

    virtual ~HttpHandler() = default;
    // The answer when it needs no database (a fixed answer, or one kept in memory): the
    // network threads give those themselves, so they are never queued behind database
    // work. Otherwise nothing, and `handle` is called on a database thread.
    virtual std::optional<Reply> answerWithoutDatabase(const Request& request) = 0;
    virtual Reply handle(const Request& request) = 0;
    // Like `handle`, but the answer may be given later and from another thread: a request
    // waiting for something shared (a shipment report for its batch's commit) then holds
    // no database thread meanwhile. `answer` is called exactly once, in bounded time.
    virtual void handleLater(const Request& request, Answer answer) { answer(handle(request)); }
    // The endpoints counted apart in the figures, and which one a target is (one of
    // them, or "other").
    virtual std::vector<std::string> endpoints() const = 0;
    virtual std::string_view endpoint(std::string_view target) const = 0;
};
