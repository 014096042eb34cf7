#pragma once
#include <string>

// One HTTP request as the handlers see it.
struct Request {
    std::string method;
    std::string target;
    std::string body;
    std::string cookie;
};
