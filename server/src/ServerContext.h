#pragma once
#include "Clock.h"
#include "MasterData.h"
#include "SessionPool.h"
#include "ShipmentQueue.h"
#include "TokenCache.h"

#include <string>

// What every handler shares: the database sessions, the breed data, the clock and the
// address the pages link to.
struct ServerContext {
    SessionPool& pool;
    const MasterData& master;
    Clock clock;
    std::string baseUrl;  // ends with '/'
    TokenCache tokens;
    ShipmentQueue& shipments;  // reports committed together
};
