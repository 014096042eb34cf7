#pragma once
#include "Sql.h"

#include <string>

// Operator switches shared by every server process (maintenance).
class FlagRepo {
public:
    explicit FlagRepo(SqlSession& session) : s_(session) {}
    std::string get(const std::string& name);
    void set(const std::string& name, const std::string& value);
    bool maintenance() { return get("maintenance") == "on"; }

private:
    SqlSession& s_;
};
