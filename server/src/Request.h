#pragma once
#include <string>

// One HTTP request as the handlers see it.
struct Request {
    std::string method;
    std::string target;
    std::string body;
    std::string cookie;
    std::string acceptLanguage;
    std::string peerAddress; // the connection's remote address
    std::string realIp;      // X-Real-IP, believed only from the proxy given by --real-ip-from
    std::string acceptEncoding;
    std::string ifNoneMatch;
};
