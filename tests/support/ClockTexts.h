#pragma once

#include <string>

// Date-time texts ("2026-05-10 12:00:00") as the stage's clock and the scripted server
// answers use them. The tests run in Tokyo time, so local and UTC differ.

// Sets this process's zone to Tokyo time (the stage binary inherits it).
void useTokyoTime();
// The UTC text `seconds` after a local text (in the process's zone).
std::string utcAfter(const std::string& localText, double seconds);
// The real local time now, for runs against a real server whose clock must agree.
std::string realLocalNow();
// The local text `seconds` after a local text.
std::string localAfter(const std::string& localText, double seconds);
// Seconds from the real clock now to a local text: a server's --clock-offset that makes
// it read that time now.
long long clockOffsetTo(const std::string& localText);
