/*
 * Picks the key this device goes on with from the token file and the copy in the database. A start
 * walks from the checked file to the copy to a file without that standing, and the first usable
 * key ends the search. Afterwards keepCopy and confirmCopy bring the copy into line with the file,
 * while currentToken and restoreAfterRefusal bring the file into line with the copy.
 */
#include "server/OwnerRecovery.h"

#include <optional>

#include "engine/base/Log.h"
#include "server/OwnerToken.h"
#include "store/OwnerCopy.h"

namespace {

using State = OwnerToken::State;

// A file of an earlier build, or one stored without an owner, names no owner; it is
// taken for the settings' owner, or for its own when the settings have none.
std::optional<OwnerKey> uncheckedKey(const OwnerToken::Found& file, int settingsOwnerNo) {
  if (file.state != State::Unchecked && file.state != State::Sound) return std::nullopt;
  if (file.key.ownerNo == 0 && settingsOwnerNo > 0) return OwnerKey{settingsOwnerNo, file.key.token};
  // With 7 in the settings, an unchecked file of owner 9 gives no key, and without a copy the
  // start ends as Lost.
  if (file.key.ownerNo > 0 && (settingsOwnerNo == 0 || file.key.ownerNo == settingsOwnerNo)) return file.key;
  return std::nullopt;
}

bool restoreFile(const OwnerKey& key) {
  if (!OwnerToken::store(key)) return false;
  eng::log("owner token restored from the game's copy");
  return true;
}

}  // namespace

OwnerRecovery::Found OwnerRecovery::atStart(int settingsOwnerNo) {
  const OwnerToken::Found file = OwnerToken::read();
  if (file.state == State::Sound && file.key.ownerNo > 0) return {Outcome::Kept, file.key};
  if (const auto copy = OwnerCopy::forThisDevice().read()) {
    // When the file cannot be written, the copy is passed over and the file's own key gets its
    // turn.
    if (restoreFile(*copy)) return {Outcome::Restored, *copy};
  }
  if (const auto key = uncheckedKey(file, settingsOwnerNo)) {
    // Written again in the checked form, so later damage is seen.
    OwnerToken::store(*key);
    return {Outcome::Kept, *key};
  }
  if (settingsOwnerNo == 0 && file.state == State::Missing) return {};
  if (settingsOwnerNo == 0) {
    eng::log("owner token damaged before the first start was finished");
    return {};
  }
  eng::log("owner token lost; the owner registers again");
  return {Outcome::Lost, {}};
}

void OwnerRecovery::keepCopy(const OwnerKey& key) {
  const OwnerCopy copy = OwnerCopy::forThisDevice();
  const auto stored = copy.read();
  if (stored && stored->ownerNo == key.ownerNo) return;
  if (!copy.store(key)) eng::log("cannot store the owner copy");
}

void OwnerRecovery::confirmCopy() {
  const OwnerToken::Found file = OwnerToken::read();
  if (file.state != State::Sound || file.key.ownerNo <= 0) return;
  const OwnerCopy copy = OwnerCopy::forThisDevice();
  if (copy.read() != file.key && !copy.store(file.key)) eng::log("cannot store the owner copy");
}

std::string OwnerRecovery::currentToken() {
  const OwnerToken::Found file = OwnerToken::read();
  if (file.state == State::Sound || file.state == State::Unchecked) return file.key.token;
  const auto copy = OwnerCopy::forThisDevice().read();
  if (!copy) return {};
  // The result does not matter here: the request carries the copy's token even if the file could
  // not be rewritten.
  restoreFile(*copy);
  return copy->token;
}

bool OwnerRecovery::restoreAfterRefusal(int ownerNo) {
  const auto copy = OwnerCopy::forThisDevice().read();
  // Once restored, file and copy hold the same token, so a second refusal returns false instead of
  // trying that key again.
  if (!copy || copy->ownerNo != ownerNo || copy->token == OwnerToken::load()) return false;
  return restoreFile(*copy);
}
