#pragma once
#include "PageRequest.h"
#include "PrizeLink.h"
#include "Reply.h"
#include "ServerContext.h"
#include "Sql.h"

#include <string>

// The prize address form of an event's winners, opened through a signed link the owner
// gets over a request with its token (PrizeLink). The form carries a token that is also
// set as a SameSite=Strict cookie; a post needs both, within an hour. The address is
// stored once and never shown back.
class PrizeFormPage {
public:
    explicit PrizeFormPage(ServerContext& context) : ctx_(context) {}

    Reply handle(const PageRequest& request);
    // The page shown instead of the form during maintenance.
    Reply maintenance(bool japanese) const;

    static bool isFormPath(const std::string& path);

private:
    Reply formPage(SqlSession& s, const PageRequest& request, const PrizeClaim& claim, const std::string& problem,
                   int status, long long now);
    Reply store(SqlSession& s, const PageRequest& request, const PrizeClaim& claim, long long now);

    ServerContext& ctx_;
};
