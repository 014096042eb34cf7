#pragma once
#include "Sql.h"

#include <string>

// The daily newspaper. The paper of day D comes out at 7:00 (server time) and reports
// the shipments of day D-1; it is composed by the first request that needs it and then
// kept, so every process serves the same paper.
class PaperRepo {
public:
    explicit PaperRepo(SqlSession& session) : s_(session) {}

    static constexpr int kIssueHour = 7;
    static constexpr int kTopEntries = 3;
    static constexpr long long kMaxLucky = 90; // the client pages up to nine lists of ten
    static constexpr long long kMinLuckyStep = 100;

    // The answer text of the paper current at `now`.
    std::string current(long long now);
    static std::string issueDay(long long now); // "YYYY-MM-DD" of the paper current at `now`

private:
    std::string compose(long long coveredStart, long long coveredEnd, long long& shippedThrough);
    long long countShipped(long long from, long long to);
    std::string topEntries(long long from, long long to, long long& count);
    std::string luckyEntries(long long from, long long to, long long base, long long shipped, long long& count);

    SqlSession& s_;
};
