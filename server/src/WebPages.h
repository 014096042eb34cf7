#pragma once
#include "PageRequest.h"
#include "PrizeFormPage.h"
#include "Reply.h"
#include "ServerContext.h"

#include <string>

// The pages the client opens in a browser: support, credits, rules (l=ja|en), the event
// page, the prize address form of an event's winners, and the pages' icon.
class WebPages {
public:
    explicit WebPages(ServerContext& context) : ctx_(context), prizeForm_(context) {}

    bool handles(const std::string& path) const;
    // Every answer carries the headers that keep pages out of frames and sniffing.
    Reply handle(const PageRequest& request, bool maintenance);
    static bool isPrizeForm(const std::string& path) { return PrizeFormPage::isFormPath(path); }

private:
    Reply page(const PageRequest& request, bool maintenance);
    Reply infoPage(const std::string& path, bool japanese) const;
    Reply eventPage(bool japanese);

    ServerContext& ctx_;
    PrizeFormPage prizeForm_;
};
