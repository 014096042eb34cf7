/*
 * Turns the player's rank and lucky number into a count of rare hunting tickets, the popup's texts
 * and the stored grant. of() takes its count from tickets(), and grant() books that same count, so
 * the total shown is the total added. A zero rank or number means there is none.
 */
#include "farm/NewsBonus.h"

#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

namespace {
constexpr int kTopRankTickets[] = {0, 3, 2, 1};

std::string joined(const std::string& prefix, int number, const std::string& suffix) {
  return prefix + std::to_string(number) + suffix;
}
}  // namespace

int NewsBonus::tickets(int rankerRank, int getterRank) {
  const int lucky = getterRank != 0 ? 1 : 0;
  if (rankerRank == 0) return lucky;
  // A rank outside the top three gives one ticket, lucky number or not.
  if (rankerRank < 1 || rankerRank > 3) return 1;
  // The table is indexed by rank, so slot 0 only fills the gap; rank 1 with a lucky number gives 3
  // + 1 = 4.
  return kTopRankTickets[rankerRank] + lucky;
}

NewsBonus::Content NewsBonus::of(int rankerRank, int getterRank, bool japanese) {
  Content c;
  c.tickets = tickets(rankerRank, getterRank);
  if (rankerRank != 0)
    c.lines.push_back(japanese ? joined("高額豚出荷 第", rankerRank, "位!!")
                               : joined("Most Expensive pigs Ranked ", rankerRank, "!!"));
  if (getterRank != 0)
    c.lines.push_back(japanese ? joined("キリ番", getterRank, "頭目") : joined("Lucky Number ", getterRank, "!!"));
  c.ticketText = japanese ? "レアハントチケット" : "Rare Hunting Ticket";
  c.total = japanese ? joined("合計", c.tickets, "枚GET") : joined("Received ", c.tickets, " in total");
  return c;
}

void NewsBonus::grant(const Content& content) {
  // This adds on each call without reading isPaperBonusGet, so the caller has to check the flag
  // first.
  Settings::set(SettingsKeys::rare_chiket, Settings::get(SettingsKeys::rare_chiket) + content.tickets);
  Settings::set(SettingsKeys::isPaperBonusGet, true);
  eng::SettingsStore::shared().flush();
}
