#pragma once
#include "Clock.h"
#include "ListCache.h"
#include "MasterData.h"
#include "PrizeLink.h"
#include "RankOrder.h"
#include "RegistrationLimiter.h"
#include "ReportLimits.h"
#include "SessionPool.h"
#include "ShipmentQueue.h"
#include "StorageGuard.h"
#include "TokenCache.h"

#include <string>

// What every handler shares: the database sessions, the breed data, the clock, the
// address the pages link to, and what guards the server against bad reports, floods
// of registrations and a storage that can no longer keep writes.
struct ServerContext {
    SessionPool& pool;
    const MasterData& master;
    Clock clock;
    std::string baseUrl; // ends with '/'
    TokenCache tokens;
    ShipmentQueue& shipments; // reports committed together
    StorageGuard& storage;
    PrizeLink prizeLinks;
    RegistrationLimiter registrations;
    ReportLimits limits;
    ListCache lists; // the top lists, kept for a moment
    RankOrder order; // every ranked owner, for the own places
};
