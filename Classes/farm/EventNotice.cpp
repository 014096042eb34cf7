/*
 * Builds the event notice's texts and prize from the stored event settings. stored() takes a
 * snapshot, of() turns it into content without changing any setting, and grantLuckyTicket() is the
 * step that writes. The prize is decided apart from the event lines.
 */
#include "farm/EventNotice.h"

#include <cstdio>

#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

namespace {
const char* const kThanks = "★★大台突破の感謝企画★★";
const char* const kPresent = "３００名様に豚肉プレゼント";
}  // namespace

EventNotice::Event EventNotice::stored() {
  return {Settings::get(SettingsKeys::isEvent), Settings::get(SettingsKeys::eventStatus),
          Settings::get(SettingsKeys::isRanker), Settings::get(SettingsKeys::isRanker2),
          Settings::get(SettingsKeys::rankingNo)};
}

std::string EventNotice::buttonPicture(int eventStatus) {
  return eventStatus == 2 ? "annai_event2.png" : "annai_event.png";
}

EventNotice::Content EventNotice::of(const Event& event) {
  Content c;
  if (event.eventStatus == 0)
    c.lines = {
        kThanks, kPresent, "イベントランキング開催中!!", "\n", "オプション > ランキング", "から詳細をチェック!!"};
  else if (!event.isRanker && !event.isRanker2)
    c.lines = {
        kThanks, kPresent, "イベントの最終結果が確定!!", "\n", "オプション > ランキング", "から順位を確認できます!!"};
  else
    c.lines = {kThanks, kPresent};
  // Place 100 still gets the address form and 101 does not. With both flags set, a prize place
  // wins over the lucky number.
  if (event.isRanker && event.rankingNo <= kPrizePlaces) {
    char line[128];
    std::snprintf(line, sizeof line, "%d位に入賞しました!!\nおめでとうございます!!!!", event.rankingNo);
    c.prize = Prize::Address;
    c.prizeLine = line;
    c.prizeNote = "送付先の入力をお願いします\n※有効期間は4/16まで※";
  } else if (event.isRanker2) {
    c.prize = Prize::LuckyTicket;
    c.prizeLine = "キリ番受賞しました!!\nおめでとうございます!!!!";
    c.prizeNote = "レアハントチケット1枚GET!!\n※既に受け取り済みです※";
  }
  return c;
}

void EventNotice::grantLuckyTicket() {
  Settings::set(SettingsKeys::rare_chiket, Settings::get(SettingsKeys::rare_chiket) + 1);
  // Cleared before the one flush, so the ticket and the flag go out together; a flag left set
  // would still announce the ticket.
  Settings::set(SettingsKeys::isRanker2, false);
  eng::SettingsStore::shared().flush();
}
