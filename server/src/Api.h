#pragma once
#include "FormBody.h"
#include "RankingRepo.h"
#include "Reply.h"
#include "ServerContext.h"
#include "ShipmentRepo.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The game's POST endpoints: each reads a form body and answers plain text in the
// layout the client reads. A request that names an owner must carry that owner's token.
class Api {
public:
    explicit Api(ServerContext& context);

    bool handles(const std::string& path) const { return routes_.count(path) != 0; }
    std::vector<std::string> paths() const;
    // `client`: the address registrations are counted by.
    Reply handle(const std::string& path, const FormBody& body, const std::string& client);
    // The answer when it can be given from memory alone (the server time for an owner
    // whose token is known, a top list kept in the list cache); nothing otherwise, also
    // for a request `handle` refuses.
    std::optional<Reply> fromMemory(const std::string& path, const FormBody& body);

private:
    using Handler = std::function<Reply(SqlSession&, const FormBody&)>;
    struct Route {
        Handler handler;
        bool writes;               // refused while the storage cannot keep writes
        bool changesLists = false; // drops the lists kept in memory
    };

    Reply registerOwner(SqlSession& s, const FormBody& body);
    Reply serverTime(SqlSession& s, const FormBody& body);
    Reply newspaper(SqlSession& s, const FormBody& body);
    Reply notice(SqlSession& s, const FormBody& body);
    Reply gift(SqlSession& s, const FormBody& body);
    Reply eventState(SqlSession& s, const FormBody& body);
    Reply eventPrizeList(SqlSession& s, const FormBody& body);
    Reply eventLuckyList(SqlSession& s, const FormBody& body);
    Reply shipment(SqlSession& s, const FormBody& body);
    Reply ranking(SqlSession& s, const FormBody& body);
    Reply ownerName(SqlSession& s, const FormBody& body);
    Reply eventEntry(SqlSession& s, const FormBody& body);
    Reply huntRanking(SqlSession& s, const FormBody& body);
    Reply prizeFormLink(SqlSession& s, const FormBody& body);

    std::optional<std::string> listKey(const FormBody& body) const;
    std::optional<Reply> ownPlaceFromMemory(const FormBody& body) const;
    std::string heaviestList(RankingRepo& ranks, long long breed, ListCache::Clock::time_point& readAt) const;
    void dropListsChangedBy(const Shipment& shipment, const std::string& answer);
    std::vector<RankEntry> ownPlace(SqlSession& s, RankList list, long long owner, const FormBody& body);
    long long namedOwner(SqlSession& s, const FormBody& body, const std::string& name, bool required);

    ServerContext& ctx_;
    std::map<std::string, Route> routes_;
};
