#pragma once
#include "FormBody.h"
#include "Reply.h"
#include "ServerContext.h"

#include <string>

// The pages the client opens in a browser: support, credits, rules (l=ja|en), the event
// page and the prize address form of an event's winners.
class WebPages {
public:
    explicit WebPages(ServerContext& context) : ctx_(context) {}

    bool handles(const std::string& path) const;
    Reply handle(const std::string& method, const std::string& path, const FormBody& query, const FormBody& form,
                 const std::string& cookieHeader, bool maintenance);

private:
    Reply infoPage(const std::string& path, bool japanese) const;
    Reply eventPage(bool japanese);
    Reply prizeForm(const std::string& method, const std::string& path, const FormBody& query, const FormBody& form,
                    const std::string& cookieHeader);

    ServerContext& ctx_;
};
