/*
 * Keeps a charge count and a list of open transactions in memory, with both mirrored in one JSON
 * file. The constructor loads the file; after that charge() and finish() change memory first,
 * write the whole book, and take the change back when the write fails, so memory does not run
 * ahead of the file. A charge stays listed until finish() removes it, and charging a listed id
 * again returns the listed entry without counting it twice.
 */
#include "platform/StoreLedger.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "platform/DeviceId.h"

namespace platform {

namespace {

constexpr const char* kIdPrefix = "store-";

// Tests each field load() reads, so its get<>() calls cannot throw on a wrong type. Text that does
// not parse arrives as a discarded value, which is no object and fails the first test.
bool readable(const nlohmann::json& book) {
  if (!book.is_object() || !book.contains("charged") || !book["charged"].is_number_integer() ||
      !book.contains("unfinished") || !book["unfinished"].is_array())
    return false;
  return std::all_of(book["unfinished"].begin(), book["unfinished"].end(), [](const nlohmann::json& t) {
    return t.is_object() && t.contains("id") && t["id"].is_string() && t.contains("product") &&
           t["product"].is_string();
  });
}

}  // namespace

StoreLedger::StoreLedger(std::string directory) : directory_(std::move(directory)) { load(); }

std::string StoreLedger::path() const { return (std::filesystem::path(directory_) / kFileName).string(); }

void StoreLedger::load() {
  const std::optional<std::string> text = eng::FileUtils::readWholeFile(path());
  if (!text) return;  // nothing bought yet
  const nlohmann::json book = nlohmann::json::parse(*text, nullptr, false);
  if (!readable(book)) {
    eng::log("%s is damaged; kept aside as %s.broken", kFileName, kFileName);
    std::error_code error;
    // With the error code a failed rename is passed over instead of throwing out of the
    // constructor.
    std::filesystem::rename(path(), path() + ".broken", error);
    return;
  }
  charged_ = book["charged"].get<long long>();
  for (const nlohmann::json& t : book["unfinished"])
    unfinished_.push_back({t["id"].get<std::string>(), t["product"].get<std::string>()});
}

bool StoreLedger::save() const {
  nlohmann::json open = nlohmann::json::array();
  for (const Transaction& t : unfinished_) open.push_back({{"id", t.id}, {"product", t.productId}});
  const nlohmann::json book = {{"charged", charged_}, {"unfinished", open}};
  return eng::FileUtils::writeFileAtomically(path(), book.dump());
}

std::optional<StoreLedger::Transaction> StoreLedger::charge(const std::string& productId, const std::string& id) {
  const auto known =
      std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Transaction& t) { return t.id == id; });
  if (!id.empty() && known != unfinished_.end()) return *known;  // delivered again
  Transaction transaction{id, productId};
  if (transaction.id.empty()) {
    const std::optional<std::string> random = DeviceId::makeRandom();
    if (!random) return std::nullopt;
    transaction.id = kIdPrefix + *random;
  }
  unfinished_.push_back(transaction);
  ++charged_;
  if (save()) return transaction;
  // The new entry is the last one, so this undoes exactly this charge.
  unfinished_.pop_back();
  --charged_;
  eng::log("the store could not record the purchase of %s", productId.c_str());
  return std::nullopt;
}

bool StoreLedger::finish(const std::string& id) {
  const auto found =
      std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Transaction& t) { return t.id == id; });
  if (found == unfinished_.end()) return true;  // finished before
  // Copied before erase() ends the iterator. A failed save puts it back at the front, so finishing
  // B of A, B, C then leaves B, A, C.
  const Transaction finished = *found;
  unfinished_.erase(found);
  if (save()) return true;
  unfinished_.insert(unfinished_.begin(), finished);
  return false;
}

}  // namespace platform
