#pragma once
#include "FormBody.h"
#include "RankingRepo.h"
#include "Reply.h"
#include "ServerContext.h"
#include "ShipmentRepo.h"

#include <exception>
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
    // Whether `handleLater` can answer the endpoint later, holding no thread meanwhile.
    bool answersLater(const std::string& path) const { return path == "pig/bye.php"; }
    // What failed, or else the reply; called exactly once, maybe on another thread.
    using Later = std::function<void(std::exception_ptr error, Reply reply)>;
    // `handle`, answered through `done`; throws, without calling it, what fails before
    // the request is under way (no free database session).
    void handleLater(const std::string& path, const FormBody& body, const std::string& client, Later done);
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
    struct CheckedShipment {
        Shipment shipment;
        long long now;
        long long eventId; // the event it counts for, 0 for none
    };
    CheckedShipment checkedShipment(SqlSession& s, const FormBody& body);
    Reply shipment(SqlSession& s, const FormBody& body);
    void shipmentLater(const FormBody& body, Later done);
    void shipmentFailed();
    Reply shipped(const Shipment& shipment, std::string answer);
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
