#include "server/StartupChain.h"

#include <algorithm>

#include "engine/base/DateTimeText.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr const char* kStatusOk = "ok";
constexpr size_t kPaperEntryFields = 5;

size_t entryFields(int entries) { return entries > 0 ? static_cast<size_t>(entries) * kPaperEntryFields : 0; }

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

void clearEventResults() {
  Settings::set(SettingsKeys::isEntry, false);
  Settings::set(SettingsKeys::isResultRead, false);
  Settings::set(SettingsKeys::isResult2Read, false);
  Settings::set(SettingsKeys::isRanker, false);
  Settings::set(SettingsKeys::isRanker2, false);
}

void flush() { eng::SettingsStore::shared().flush(); }

// The server's number of the stored gift once it needs nothing more from the farm (taken,
// or nothing to take); 0 while it waits or when the server gave no number.
int receivedGift() {
  const bool done = Settings::get(SettingsKeys::isOwabiGet) || Settings::get(SettingsKeys::owabi_val) == 0;
  return done ? Settings::get(SettingsKeys::owabi_no) : 0;
}

// The counters and the numbers the farm reads from the lists: a paper whose numbers do not
// fit the stored 32-bit integers is refused rather than shown capped.
bool paperNumbersFit(const ServerAnswer& answer, int rankers, size_t getterCountField, int getters) {
  for (size_t i : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, getterCountField})
    if (!answer.numberFits(i)) return false;
  const auto entriesFit = [&](size_t first, int entries, std::initializer_list<size_t> numbers) {
    for (size_t e = 0; e < entryFields(entries); e += kPaperEntryFields)
      for (size_t n : numbers)
        if (!answer.numberFits(first + e + n)) return false;
    return true;
  };
  return entriesFit(4, rankers, {0, 2, 3}) && entriesFit(getterCountField + 1, getters, {2, 3});
}

// Entries open while the last state seen was not an open event: the one entered
// before has ended, so this is a new event and its entry is offered again.
bool newEntryPeriod() {
  const bool wasOpen = Settings::get(SettingsKeys::isEvent) && Settings::get(SettingsKeys::eventStatus) == 0;
  return !wasOpen || Settings::get(SettingsKeys::eventRank) == 0;
}

}  // namespace

const Endpoint& StartupChain::endpoint(StartupRequest request) {
  switch (request) {
    case StartupRequest::timeCheck: return Endpoints::timeCheck;
    case StartupRequest::owner_name: return Endpoints::ownerName;
    case StartupRequest::read_paper: return Endpoints::news;
    case StartupRequest::read_notice: return Endpoints::notice;
    case StartupRequest::read_owabi: return Endpoints::owabi;
    case StartupRequest::adChange: return Endpoints::adChange;
    case StartupRequest::getEventResult: return Endpoints::eventResult;
    case StartupRequest::getEventResult2: break;
  }
  return Endpoints::eventResult2;
}

FormBody StartupChain::body(StartupRequest request) {
  FormBody body;
  if (request == StartupRequest::owner_name) {
    // The name change's own body, as the settings popup sends it.
    body.addOwner("ownerNo", Settings::get(SettingsKeys::ownerNo)).add("owner", Settings::get(SettingsKeys::owner));
    return body;
  }
  body.addOwner("owner", Settings::get(SettingsKeys::ownerNo));
  switch (request) {
    case StartupRequest::timeCheck:
    case StartupRequest::read_paper:
    case StartupRequest::read_notice: body.add("status", kStatusOk); break;
    case StartupRequest::getEventResult:
    case StartupRequest::getEventResult2: body.add("eventRank", Settings::get(SettingsKeys::eventRank)); break;
    case StartupRequest::read_owabi: body.add("owabi_got", receivedGift()); break;
    case StartupRequest::owner_name:  // built above
    case StartupRequest::adChange: break;
  }
  return body;
}

StartupStep StartupChain::begin() {
  TamperCheck::forThisDevice().verify();
  return sendNext(StartupRequest::timeCheck);
}

StartupStep StartupChain::receive(StartupRequest request, const ServerAnswer& answer) {
  // The result lists are extras: losing them must not stop the start.
  if (request == StartupRequest::owner_name) return ownerNameCB(answer);
  if (request == StartupRequest::getEventResult) return answer.usable() ? getEventResultCB(answer) : StartupStep{};
  if (request == StartupRequest::getEventResult2) {
    if (answer.kind() == ServerAnswer::Kind::Maintenance) return popup(answer.popupCode());
    return answer.usable() ? getEventResult2CB(answer) : StartupStep{};
  }
  if (answer.refusesOwner()) {
    eng::log("owner token refused");
    return {{}, 0, false, true};
  }
  if (!answer.usable()) return popup(answer.popupCode());
  switch (request) {
    case StartupRequest::timeCheck: return timeCheckCB(answer);
    case StartupRequest::read_paper: return read_paperCB(answer);
    case StartupRequest::read_notice: return read_noticeCB(answer);
    case StartupRequest::read_owabi: return read_owabiCB(answer);
    case StartupRequest::owner_name:
    case StartupRequest::adChange:
    case StartupRequest::getEventResult:
    case StartupRequest::getEventResult2: break;
  }
  return adChangeCB(answer);
}

StartupStep StartupChain::timeCheckCB(const ServerAnswer& answer) {
  const std::string& serverTime = answer.text();
  eng::log("%s", serverTime.c_str());
  // Without a readable clock the device time cannot be confirmed; the player retries.
  if (!eng::readDateTime(serverTime)) {
    eng::log("server time unreadable");
    return popup(ServerAnswer::kFailedPopup);
  }
  eng::log("gmt: %d", static_cast<int>(Util::pastTimeCheck(serverTime) / 3600));
  const double offset = Util::pastGmtTimeCheck(serverTime);
  if (offset >= kClockTolerance || offset <= -kClockTolerance) return popup(1);
  if (Settings::get(SettingsKeys::ownerNameUnsent)) return sendNext(StartupRequest::owner_name);
  return ownerLogin();
}

// A name the server has not had yet: sent before anything else, so the server shows the
// owner's name as the game does. A failed answer stops nothing; the next start sends it again.
StartupStep StartupChain::ownerNameCB(const ServerAnswer& answer) {
  if (answer.kind() == ServerAnswer::Kind::Maintenance) return popup(answer.popupCode());
  if (answer.usable()) {
    Settings::set(SettingsKeys::ownerNameUnsent, false);
    flush();
  } else {
    eng::log("owner name not sent; sent again at the next start");
  }
  return ownerLogin();
}

bool StartupChain::paperDue(const std::string& now, const std::string& readPaperTime) {
  const bool fetchedToday =
      readPaperTime.size() >= 5 && now.size() >= 10 && readPaperTime.compare(0, 10, now, 0, 10) == 0;
  const int hour = now.size() >= 13 ? Util::leadingInt(now.substr(11, 2)) : 0;
  return !fetchedToday && hour >= kPaperHour;
}

StartupStep StartupChain::ownerLogin() {
  if (paperDue(Util::nowDateStr(), Settings::get(SettingsKeys::readPaper_time)))
    return sendNext(StartupRequest::read_paper);
  if (Settings::get(SettingsKeys::isOwabiDue)) return sendNext(StartupRequest::read_notice);
  return sendNext(StartupRequest::adChange);
}

StartupStep StartupChain::read_paperCB(const ServerAnswer& answer) {
  const int rankers = answer.number(3);
  const size_t getterCountField = 4 + entryFields(rankers);
  const int getters = answer.number(getterCountField);
  if (!paperNumbersFit(answer, rankers, getterCountField, getters)) {
    eng::log("newspaper refused: a number is out of range");
    return sendNext(StartupRequest::read_notice);
  }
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
  Settings::set(SettingsKeys::isOwabiDue, true);
  flush();
  return sendNext(StartupRequest::read_notice);
}

StartupStep StartupChain::read_noticeCB(const ServerAnswer& answer) {
  // "id,comment,url", or 0 when the operators have none (the farm then hides the button).
  const int id = std::max(answer.number(0), 0);
  if (id != Settings::get(SettingsKeys::notice_id)) Settings::set(SettingsKeys::isNoticeRead, false);
  Settings::set(SettingsKeys::notice_id, id);
  Settings::set(SettingsKeys::notice_comment, id > 0 ? answer.field(1) : std::string());
  Settings::set(SettingsKeys::notice_url, id > 0 ? answer.field(2) : std::string());
  // A gift not yet taken must not be overwritten by the next one.
  const bool giftWaiting = Settings::get(SettingsKeys::owabi_val) != 0 && !Settings::get(SettingsKeys::isOwabiGet);
  if (giftWaiting) Settings::set(SettingsKeys::isOwabiDue, false);
  flush();
  return sendNext(giftWaiting ? StartupRequest::adChange : StartupRequest::read_owabi);
}

StartupStep StartupChain::read_owabiCB(const ServerAnswer& answer) {
  const bool hasGift = answer.number(0) != 0;
  const int number = hasGift ? std::max(answer.number(4), 0) : 0;
  // The gift taken already, again: the server has not had the confirmation yet. It goes
  // with the next request; the gift is not given twice.
  const bool repeat =
      number > 0 && number == Settings::get(SettingsKeys::owabi_no) && Settings::get(SettingsKeys::isOwabiGet);
  if (repeat) {
    eng::log("gift %d already received", number);
  } else {
    Settings::set(SettingsKeys::owabi_id, hasGift ? answer.field(1) : std::string());
    Settings::set(SettingsKeys::owabi_val, hasGift ? answer.number(2) : 0);
    Settings::set(SettingsKeys::owabi_comment, hasGift ? answer.field(3) : std::string());
    Settings::set(SettingsKeys::owabi_no, number);
    Settings::set(SettingsKeys::isOwabiGet, false);
  }
  Settings::set(SettingsKeys::isOwabiDue, false);
  flush();
  return sendNext(StartupRequest::adChange);
}

StartupStep StartupChain::adChangeCB(const ServerAnswer& answer) {
  const std::string& state = answer.text();
  const int length = Util::strlen_utf8(state);
  StartupStep step{{}, 0, true};
  if (state == "2") {
    if (newEntryPeriod()) {
      clearEventResults();
      Settings::set(SettingsKeys::eventRank, 0);
    }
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
