#pragma once

#include <string>

#include <nlohmann/json.hpp>

// A registered owner starting the game against a quiet server.

// The settings a registered owner has after a finished start.
nlohmann::json registeredOwner();
// A registered owner past the first-start tutorials (the plain farm), last in at `loginTime`.
nlohmann::json plainFarmOwner(const std::string& loginTime);
// The start-up's requests answered for a start at the local `clock`: the server's clock
// agrees, no paper, no notices, no gift; `eventAnswer` is "pig/adChange.php"'s answer
// ("1": no event).
nlohmann::json quietStartAnswers(const std::string& clock, const std::string& eventAnswer = "1");
