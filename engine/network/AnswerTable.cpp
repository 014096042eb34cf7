/*
 * Builds a scripted transport from JSON text, giving each path its own handler over a fixed list
 * of answers. The whole table is checked while loading: the first bad entry sets error, prefixed
 * with its path, and yields a null pointer.
 */
#include "engine/network/AnswerTable.h"

#include <atomic>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

bool readAnswer(const nlohmann::json& item, HttpResult& out, std::string& error) {
  if (!item.is_object() || !item.contains("status") || !item["status"].is_number_integer()) {
    error = "each answer needs an integer \"status\"";
    return false;
  }
  out.status = item["status"].get<long>();
  // Only -1 means no exchange took place; a status such as 500 still counts as transferred.
  out.transferred = out.status != -1;
  if (item.contains("body")) {
    if (!item["body"].is_string()) {
      error = "an answer's \"body\" must be a text";
      return false;
    }
    out.body = item["body"].get<std::string>();
  }
  if (!out.transferred) out.error = "no connection (scripted)";
  return true;
}

}  // namespace

std::shared_ptr<TableTransport> loadAnswerTable(const std::string& jsonText, std::string& error) {
  // The false turns parse exceptions off; bad JSON comes back as a discarded value.
  const nlohmann::json table = nlohmann::json::parse(jsonText, nullptr, false);
  if (table.is_discarded() || !table.is_object()) {
    error = "the answer table is not a JSON object";
    return nullptr;
  }
  auto transport = std::make_shared<TableTransport>();
  for (const auto& [path, entry] : table.items()) {
    std::vector<HttpResult> answers;
    for (const auto& item : entry.is_array() ? entry : nlohmann::json::array({entry})) {
      HttpResult result;
      if (!readAnswer(item, result, error)) {
        error = path + ": " + error;
        return nullptr;
      }
      answers.push_back(result);
    }
    // An empty list would make size() - 1 in the handler wrap around.
    if (answers.empty()) {
      error = path + ": no answers";
      return nullptr;
    }
    // Shared by all copies of the handler, so they advance one count. With two answers, calls get
    // entries 0, 1, 1 and so on.
    auto next = std::make_shared<std::atomic<size_t>>(0);
    transport->answerWith(path, [answers, next](const HttpRequest&) {
      const size_t i = next->fetch_add(1);
      return answers[std::min(i, answers.size() - 1)];
    });
  }
  return transport;
}

}  // namespace eng
