#pragma once
#include "FormBody.h"

#include <string>

// What a web page needs of its request: the query, the posted form (POST only), the
// form cookie and the language it is shown in.
struct PageRequest {
    std::string method;
    std::string path;
    FormBody query;
    FormBody form;
    std::string cookieHeader;
    bool japanese = false;
    std::string icon; // the address of the pages' icon
};
