#include "server/OwnerRegistration.h"

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "server/MasterTables.h"
#include "server/OwnerToken.h"
#include "store/OwnerCopy.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

OwnerRegistration::NameCheck OwnerRegistration::check(const std::string& name, bool japanese, NameRule::Form form) {
  if (name.empty()) return NameCheck::Empty;
  if (Util::strlen_utf8(name) > (japanese ? kJapaneseLimit : kEnglishLimit)) return NameCheck::TooLong;
  if (NameRule::refuses(name, form)) return NameCheck::Forbidden;
  return NameCheck::Ok;
}

std::string OwnerRegistration::refusal(NameCheck result, bool japanese) {
  switch (result) {
    case NameCheck::Empty: return japanese ? "オーナー名を入力してくれ" : "Enter your name here";
    case NameCheck::TooLong: return japanese ? "オーナー名は１０文字までだぞ" : "Your name is limited to 20 letters";
    case NameCheck::Forbidden:
      return japanese ? "変な記号はオーナー名に使えないぞ" : "Don’t use weird marks in your name";
    case NameCheck::Ok: break;
  }
  return {};
}

std::string OwnerRegistration::noConnectionText(bool japanese) {
  return japanese ? "電波の良い場所に移動してくれ" : "Move to a place of better reception";
}

std::string OwnerRegistration::againText(bool japanese) {
  return japanese ? "新しいオーナー名を設定だ。牧場はそのままだぞ" : "Your new name is? Your farm stays yours";
}

FormBody OwnerRegistration::body(const std::string& uuid, const std::string& name) {
  FormBody body;
  body.add("uuid", uuid).add("owner", name).add("friend", 0);
  return body;
}

OwnerRegistration::Outcome OwnerRegistration::receive(const ServerAnswer& answer, const std::string& name,
                                                      int engineLanguage, Mode mode) {
  using Kind = Outcome::Kind;
  if (answer.kind() == ServerAnswer::Kind::NoConnection) return {Kind::NoConnection, 0};
  if (!answer.usable()) return {Kind::Popup, answer.popupCode()};
  if (!storeOwner(answer, name, engineLanguage, mode)) return {Kind::Popup, ServerAnswer::kFailedPopup};
  return {Kind::Registered, 0};
}

bool OwnerRegistration::storeOwner(const ServerAnswer& answer, const std::string& name, int engineLanguage, Mode mode) {
  const int ownerNo = answer.number(0);
  eng::log("owner_no:%d", ownerNo);
  // Without a number the next start would ask again and the server's owner be lost
  // to this device; without a stored token no later request could be proven ours.
  if (ownerNo <= 0) {
    eng::log("registration answer without an owner number");
    return false;
  }
  const OwnerKey key{ownerNo, answer.field(1)};
  if (!OwnerToken::isUsableToken(key.token)) {
    eng::log("registration answer with an unusable token");
    return false;
  }
  if (!key.hasToken()) eng::log("registration answer without a token; requests go without one");
  // The key is the first thing on disk: from then on this device is that owner,
  // whenever the process dies (see resume). A copy that cannot be written now is
  // written at the next start.
  if (!OwnerToken::store(key)) return false;
  OwnerCopy::forThisDevice().store(key);
  if (mode == Mode::Again) return becomeNewOwner(ownerNo, name);
  Settings::set(SettingsKeys::owner, name);
  if (!startAs(ownerNo)) return false;
  MasterTables::rebuild(engineLanguage);
  TamperCheck::forThisDevice().reseal();
  return true;
}

bool OwnerRegistration::startAs(int ownerNo) {
  Settings::set(SettingsKeys::ownerNo, ownerNo);
  Settings::set(SettingsKeys::login_count, 1);
  Settings::set(SettingsKeys::login_time, Util::nowDateStr());
  Settings::set(SettingsKeys::isSound, true);
  Settings::set(SettingsKeys::isPush, true);
  // Writes the points with their seal and flushes everything above with them.
  return TamperCheck::forThisDevice().storePoints(kStartingPoints);
}

bool OwnerRegistration::becomeNewOwner(int ownerNo, const std::string& name) {
  Settings::set(SettingsKeys::ownerNo, ownerNo);
  if (!name.empty()) Settings::set(SettingsKeys::owner, name);
  // An event course was entered by the old owner; the new one has entered none.
  Settings::set(SettingsKeys::eventRank, 0);
  Settings::set(SettingsKeys::isEntry, false);
  Settings::set(SettingsKeys::isRanker, false);
  Settings::set(SettingsKeys::isRanker2, false);
  return eng::SettingsStore::shared().flush();
}

OwnerRecovery::Found OwnerRegistration::resume() {
  const int settingsOwnerNo = Settings::get(SettingsKeys::ownerNo);
  const OwnerRecovery::Found found = OwnerRecovery::atStart(settingsOwnerNo);
  const bool haveKey =
      found.outcome == OwnerRecovery::Outcome::Kept || found.outcome == OwnerRecovery::Outcome::Restored;
  if (!haveKey || found.key.ownerNo == settingsOwnerNo) return found;
  eng::log("finishing the registration of owner %d", found.key.ownerNo);
  // The master tables follow at this start, since the data version is not stored yet.
  if (settingsOwnerNo == 0)
    startAs(found.key.ownerNo);
  else
    becomeNewOwner(found.key.ownerNo, "");
  return found;
}
