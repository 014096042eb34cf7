#pragma once
#include <optional>
#include <string>

// Who a prize form is for: an owner holding a place of an event course.
struct PrizeClaim {
    long long eventId = 0;
    long long owner = 0;
    long long course = 0;
    long long place = 0;
};

// Signed links to an event winner's prize form. The server hands one out only over a
// request carrying the owner's token, so knowing an owner number (the result list
// shows them) is not enough to open or send someone else's form.
class PrizeLink {
public:
    static constexpr long long kLifetime = 3600;

    // `key` signs the links; every process behind one address needs the same key.
    explicit PrizeLink(std::string key) : key_(std::move(key)) {}

    // "pig/event/orderRegist_C.php?uuid=CODE&rank=P&until=T&sig=HEX", valid until now + kLifetime.
    std::string path(const PrizeClaim& claim, long long now) const;
    // The signature `sig` holds for the claim and `until`; the time is not checked here.
    bool signs(const PrizeClaim& claim, long long until, const std::string& sig) const;

    // Lower-case hex of 100000000 - owner, as the client builds it.
    static std::string ownerCode(long long owner);
    // The owner behind a code, or nothing when it is not one.
    static std::optional<long long> ownerOfCode(const std::string& code);

private:
    std::string signature(const PrizeClaim& claim, long long until) const;
    std::string key_;
};
