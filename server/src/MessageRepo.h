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
    long long owner = 0; // 0: every owner registered when the gift was sent
    std::string kind;
    long long amount = 0;
    std::string message;
};

// Operator notices and gifts. A gift reaches each owner it is addressed to once.
// Gifts addressed to every owner reach those registered when the gift was sent.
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
    // The owner's oldest gift not yet delivered, left undelivered: a client that confirms
    // what it has credited gets it again until it does.
    std::optional<Gift> nextUndelivered(long long owner, long long registeredAt);
    // Marks the gift delivered to the owner, once; a gift not addressed to the owner changes
    // nothing. True when the gift is (now or already) delivered.
    bool confirm(long long owner, long long registeredAt, long long giftId, long long now);
    // For a client that never confirms: the oldest gift not yet delivered, marked delivered
    // as it is handed out.
    std::optional<Gift> deliverNext(long long owner, long long registeredAt, long long now);

private:
    SqlSession& s_;
};
