#pragma once
#include "Sql.h"

#include <optional>
#include <string>
#include <vector>

struct Notice {
    long long id = 0;
    std::string comment;
    std::string url;
};

struct Gift {
    long long id = 0;
    long long owner = 0;  // 0: every owner registered when the gift was sent
    std::string kind;
    long long amount = 0;
    std::string message;
};

// Operator notices and gifts. A gift reaches each owner it is addressed to once.
class MessageRepo {
public:
    explicit MessageRepo(SqlSession& session) : s_(session) {}

    long long addNotice(const std::string& comment, const std::string& url, long long now);
    void withdrawNotice(long long id);
    std::optional<Notice> latestNotice();
    std::vector<Notice> activeNotices();

    long long addGift(long long owner, const std::string& kind, long long amount, const std::string& message,
                      long long now);
    std::vector<Gift> gifts();
    // The owner's oldest gift not yet delivered, now marked delivered.
    std::optional<Gift> deliverNext(long long owner, long long registeredAt, long long now);

private:
    SqlSession& s_;
};
