/*
 * Turns a prize claim and an expiry time into a keyed signature, and puts them into a link that is
 * later confirmed by computing the signature again.
 */
#include "PrizeLink.h"

#include "Crypto.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr long long kOwnerCodeBase = 100000000;

} // namespace

std::string PrizeLink::ownerCode(long long owner) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%llx", kOwnerCodeBase - owner);
    return buffer;
}

std::optional<long long> PrizeLink::ownerOfCode(const std::string& code) {
    if (code.empty() || code.size() > 8) return std::nullopt;
    long long v = 0;
    const auto [p, ec] = std::from_chars(code.data(), code.data() + code.size(), v, 16);
    // The whole text must parse: "5f5e000" is 99999744 and gives owner 256, while "5f5e000x" stops
    // early and is refused. A minus sign parses too, and fails on v < 1.
    if (ec != std::errc{} || p != code.data() + code.size() || v < 1 || v > kOwnerCodeBase - 2) return std::nullopt;
    return kOwnerCodeBase - v;
}

std::string PrizeLink::signature(const PrizeClaim& claim, long long until) const {
    // Every part in a fixed order with separators, so no two claims sign the same text.
    const std::string text = "prize-form|" + std::to_string(claim.eventId) + "|" + std::to_string(claim.owner) + "|" +
                             std::to_string(claim.course) + "|" + std::to_string(claim.place) + "|" +
                             std::to_string(until);
    return crypto::hmacSha256Hex(key_, text);
}

std::string PrizeLink::path(const PrizeClaim& claim, long long now) const {
    const long long until = now + kLifetime;
    // The event is signed but does not appear in the link, so whoever checks it must supply the
    // same eventId.
    return "pig/event/orderRegist_" + std::to_string(claim.course) + ".php?uuid=" + ownerCode(claim.owner) +
           "&rank=" + std::to_string(claim.place) + "&until=" + std::to_string(until) +
           "&sig=" + signature(claim, until);
}

bool PrizeLink::signs(const PrizeClaim& claim, long long until, const std::string& sig) const {
    // Constant time, so that the duration does not tell how much of a guessed signature is right.
    return crypto::constantTimeEqual(signature(claim, until), sig);
}
