#include "server/StartupChain.h"

#include <algorithm>

#include "engine/app/LaunchOptions.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr const char* kStatusOk = "ok";
constexpr size_t kPaperEntryFields = 5;

StartupStep sendNext(StartupRequest request) { return {{request}, 0, false}; }
StartupStep popup(int code) { return {{}, code, false}; }

// Fields [first, first + 5 * entries) each followed by a comma; fields the answer lacks
// read empty. The count is bounded by what the answer holds, so a huge count in a short
// answer cannot blow up the stored text.
std::string paperList(const ServerAnswer& answer, size_t first, int entries) {
  const size_t available = answer.fields().size() > first ? answer.fields().size() - first : 0;
  const size_t wanted = entries > 0 ? static_cast<size_t>(entries) * kPaperEntryFields : 0;
  const size_t count = std::min(wanted, (available + kPaperEntryFields - 1) / kPaperEntryFields * kPaperEntryFields);
  std::string out;
  for (size_t i = 0; i < count; ++i) out += answer.field(first + i) + ",";
  return out;
}

size_t entryFields(int entries) { return entries > 0 ? static_cast<size_t>(entries) * kPaperEntryFields : 0; }

void clearEventResults() {
  Settings::set(SettingsKeys::isEntry, false);
  Settings::set(SettingsKeys::isResultRead, false);
  Settings::set(SettingsKeys::isResult2Read, false);
  Settings::set(SettingsKeys::isRanker, false);
  Settings::set(SettingsKeys::isRanker2, false);
}

void flush() { eng::SettingsStore::shared().flush(); }

}  // namespace

const Endpoint& StartupChain::endpoint(StartupRequest request) {
  switch (request) {
    case StartupRequest::timeCheck:
      return Endpoints::timeCheck;
    case StartupRequest::read_paper:
      return Endpoints::news;
    case StartupRequest::read_notice:
      return Endpoints::notice;
    case StartupRequest::read_owabi:
      return Endpoints::owabi;
    case StartupRequest::adChange:
      return Endpoints::adChange;
    case StartupRequest::getEventResult:
      return Endpoints::eventResult;
    case StartupRequest::getEventResult2:
      break;
  }
  return Endpoints::eventResult2;
}

FormBody StartupChain::body(StartupRequest request) {
  FormBody body;
  body.addOwner("owner", Settings::get(SettingsKeys::ownerNo));
  switch (request) {
    case StartupRequest::timeCheck:
    case StartupRequest::read_paper:
    case StartupRequest::read_notice:
      body.add("status", kStatusOk);
      break;
    case StartupRequest::getEventResult:
    case StartupRequest::getEventResult2:
      body.add("eventRank", Settings::get(SettingsKeys::eventRank));
      break;
    case StartupRequest::read_owabi:
    case StartupRequest::adChange:
      break;
  }
  return body;
}

StartupStep StartupChain::begin() {
  TamperCheck::forThisDevice().verify();
  return sendNext(StartupRequest::timeCheck);
}

StartupStep StartupChain::receive(StartupRequest request, const ServerAnswer& answer) {
  // The result lists are extras: losing them must not stop the start.
  if (request == StartupRequest::getEventResult) return answer.usable() ? getEventResultCB(answer) : StartupStep{};
  if (request == StartupRequest::getEventResult2) {
    if (answer.kind() == ServerAnswer::Kind::Maintenance) return popup(answer.popupCode());
    return answer.usable() ? getEventResult2CB(answer) : StartupStep{};
  }
  if (!answer.usable()) return popup(answer.popupCode());
  switch (request) {
    case StartupRequest::timeCheck:
      return timeCheckCB(answer);
    case StartupRequest::read_paper:
      return read_paperCB(answer);
    case StartupRequest::read_notice:
      return read_noticeCB();
    case StartupRequest::read_owabi:
      return read_owabiCB(answer);
    case StartupRequest::adChange:
    case StartupRequest::getEventResult:
    case StartupRequest::getEventResult2:
      break;
  }
  return adChangeCB(answer);
}

StartupStep StartupChain::timeCheckCB(const ServerAnswer& answer) {
  const std::string& serverTime = answer.text();
  eng::log("%s", serverTime.c_str());
  // Without a readable clock the device time cannot be confirmed; the player retries.
  if (!eng::parseLocalDateTime(serverTime)) {
    eng::log("server time unreadable");
    return popup(ServerAnswer::kFailedPopup);
  }
  eng::log("gmt: %d", static_cast<int>(Util::pastTimeCheck(serverTime) / 3600));
  const double offset = Util::pastGmtTimeCheck(serverTime);
  if (offset >= kClockTolerance || offset <= -kClockTolerance) return popup(1);
  return ownerLogin();
}

bool StartupChain::paperDue(const std::string& now, const std::string& readPaperTime) {
  const bool fetchedToday = readPaperTime.size() >= 5 && now.size() >= 10 &&
                            readPaperTime.compare(0, 10, now, 0, 10) == 0;
  const int hour = now.size() >= 13 ? Util::leadingInt(now.substr(11, 2)) : 0;
  return !fetchedToday && hour >= kPaperHour;
}

StartupStep StartupChain::ownerLogin() {
  if (paperDue(Util::nowDateStr(), Settings::get(SettingsKeys::readPaper_time)))
    return sendNext(StartupRequest::read_paper);
  return sendNext(StartupRequest::adChange);
}

StartupStep StartupChain::read_paperCB(const ServerAnswer& answer) {
  const int rankers = answer.number(3);
  const size_t getterCountField = 4 + entryFields(rankers);
  const int getters = answer.number(getterCountField);
  Settings::set(SettingsKeys::p_pigSum, answer.number(0));
  Settings::set(SettingsKeys::p_pigSum_ago, answer.number(1));
  Settings::set(SettingsKeys::p_ownerSum, answer.number(2));
  Settings::set(SettingsKeys::p_rankerSum, rankers);
  Settings::set(SettingsKeys::p_rankStr, paperList(answer, 4, rankers));
  Settings::set(SettingsKeys::p_getterSum, getters);
  Settings::set(SettingsKeys::p_getterStr, paperList(answer, getterCountField + 1, getters));
  Settings::set(SettingsKeys::readPaper_time, Util::nowDateStr());
  Settings::set(SettingsKeys::isPaperRead, false);
  Settings::set(SettingsKeys::ranker_rank, 0);
  Settings::set(SettingsKeys::getter_rank, 0);
  Settings::set(SettingsKeys::isPaperBonusGet, false);
  flush();
  return sendNext(StartupRequest::read_notice);
}

StartupStep StartupChain::read_noticeCB() {
  // A gift not yet taken must not be overwritten by the next one.
  const bool giftWaiting = Settings::get(SettingsKeys::owabi_val) != 0 && !Settings::get(SettingsKeys::isOwabiGet);
  return sendNext(giftWaiting ? StartupRequest::adChange : StartupRequest::read_owabi);
}

StartupStep StartupChain::read_owabiCB(const ServerAnswer& answer) {
  const bool hasGift = answer.number(0) != 0;
  Settings::set(SettingsKeys::owabi_id, hasGift ? answer.field(1) : std::string());
  Settings::set(SettingsKeys::owabi_val, hasGift ? answer.number(2) : 0);
  Settings::set(SettingsKeys::owabi_comment, hasGift ? answer.field(3) : std::string());
  Settings::set(SettingsKeys::isOwabiGet, false);
  flush();
  return sendNext(StartupRequest::adChange);
}

StartupStep StartupChain::adChangeCB(const ServerAnswer& answer) {
  const std::string& state = answer.text();
  const int length = Util::strlen_utf8(state);
  StartupStep step{{}, 0, true};
  if (state == "2") {
    if (Settings::get(SettingsKeys::eventRank) == 0) clearEventResults();
    Settings::set(SettingsKeys::isEvent, true);
    Settings::set(SettingsKeys::eventStatus, 0);
  } else if (state == "3") {
    Settings::set(SettingsKeys::isEvent, true);
    Settings::set(SettingsKeys::eventStatus, 1);
  } else if (state == "4") {
    if (!Settings::get(SettingsKeys::isResultRead)) step.send.push_back(StartupRequest::getEventResult);
    if (!Settings::get(SettingsKeys::isResult2Read)) step.send.push_back(StartupRequest::getEventResult2);
    Settings::set(SettingsKeys::isEvent, true);
    Settings::set(SettingsKeys::eventStatus, 2);
  } else if (length >= 1 && length <= 4) {
    Settings::set(SettingsKeys::isEvent, false);
  }
  flush();
  return step;
}

StartupStep StartupChain::getEventResultCB(const ServerAnswer& answer) {
  const int ownerNo = Settings::get(SettingsKeys::ownerNo);
  const auto& fields = answer.fields();
  for (size_t i = 0; i + 1 < fields.size(); i += 2) {
    if (answer.number(i + 1) == ownerNo) {
      Settings::set(SettingsKeys::isRanker, true);
      Settings::set(SettingsKeys::rankingNo, answer.number(i));
    }
  }
  Settings::set(SettingsKeys::isResultRead, true);
  flush();
  eng::log("isResultRead!!!");
  return {};
}

StartupStep StartupChain::getEventResult2CB(const ServerAnswer& answer) {
  const int ownerNo = Settings::get(SettingsKeys::ownerNo);
  for (size_t i = 0; i < answer.fields().size(); ++i) {
    if (answer.number(i) == ownerNo) Settings::set(SettingsKeys::isRanker2, true);
  }
  Settings::set(SettingsKeys::isResult2Read, true);
  flush();
  eng::log("isResult2Read!!!");
  return {};
}
