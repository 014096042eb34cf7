#pragma once
#include "TestServer.h"

#include <string>

// Owners A, B and C, and an event from 2030-05-01 to 2030-05-08 (results until the 20th)
// with the server's clock at 2030-05-01 10:00, while it runs.
class EventFixture : public ServerTest {
protected:
    void SetUp() override;
    // The body of an entry of `o` into `course`.
    static std::string entry(const TestOwner& o, int course);

    TestOwner a, b, c;
};
