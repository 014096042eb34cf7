/*
 * Loads a log with one JSON value per line and filters it by type and field.
 */
#include "EventLines.h"

#include <fstream>

std::vector<nlohmann::json> readEventLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return lines;
}

// Lines that failed to parse are not objects and drop out here.
std::vector<nlohmann::json> eventsOfType(const std::vector<nlohmann::json>& lines, const std::string& type) {
  std::vector<nlohmann::json> out;
  for (const auto& line : lines)
    if (line.is_object() && line.value("type", "") == type) out.push_back(line);
  return out;
}

// Expects objects whose field is text, such as eventsOfType() returns; a line lacking the field
// gives "", keeping positions aligned.
std::vector<std::string> fieldOf(const std::vector<nlohmann::json>& lines, const std::string& field) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(line.value(field, ""));
  return out;
}
