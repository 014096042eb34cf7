/*
 * Declares the access to the owners table and the record that a lookup by number fills.
 */
#pragma once
#include "Sql.h"

#include <optional>
#include <string>

struct OwnerRecord {
    long long number = 0;
    std::string name;
    long long registeredAt = 0;
    long long totalPoints = 0;
    long long pigCount = 0;
};

// Owners: registration, token hashes, names and the best practice-hunt streak.
class OwnerRepo {
public:
    explicit OwnerRepo(SqlSession& session) : s_(session) {}

    long long add(const std::string& uuid, const std::string& name, const std::string& tokenHash, long long now);
    // Empty when no owner has this number.
    std::optional<std::string> tokenHash(long long owner);
    std::optional<OwnerRecord> find(long long owner);
    // False when no owner has this number.
    bool rename(long long owner, const std::string& name);
    void keepBestHuntScore(long long owner, long long score);
    long long countRegisteredBefore(long long epoch);

private:
    // Held by reference, so the session must outlive this object.
    SqlSession& s_;
};
