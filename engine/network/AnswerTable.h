#pragma once

#include <memory>
#include <string>

#include "engine/network/HttpTransport.h"

namespace eng {

// A TableTransport filled from a JSON text, for scripted runs (--answers FILE):
//   {"pig/ntimer.php": {"status": 200, "body": "2026-05-10 03:00:00"},
//    "pig/news.php":   [{"status": 200, "body": "-9999"}, {"status": 200, "body": "1,2,3,0,0"}],
//    "pig/owners.php": {"status": -1}}
// A list is answered in order and its last answer repeats. Status -1 is no connection;
// a path not in the table gets no connection too.
std::shared_ptr<TableTransport> loadAnswerTable(const std::string& jsonText, std::string& error);

}  // namespace eng
