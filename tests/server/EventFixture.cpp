/*
 * Registers the three owners first, then restarts the server with its clock in the event's first
 * day and schedules that event through the admin command.
 */
#include "EventFixture.h"

void EventFixture::SetUp() {
    ServerTest::SetUp();
    a = registerOwner("A");
    b = registerOwner("B");
    c = registerOwner("C");
    restartAt("2030-05-01 10:00:00");
    runAdmin({"event", "schedule", "--start", "2030-05-01 00:00:00", "--end", "2030-05-08 00:00:00", "--results-until",
              "2030-05-20 00:00:00"});
}

std::string EventFixture::entry(const TestOwner& o, int course) {
    return "&ownerNo=" + std::to_string(o.no) + "&eventRank=" + std::to_string(course) + o.auth();
}
