/*
 * Works out what a login day's bonus looks like and pays it out. of turns a day number and a
 * language into a Content without touching any storage. grant then takes that Content, reads its
 * day, special and beginner values, and updates the ticket count, the pending flag, the day count
 * and the points. grant does not check the values, so they should come from of.
 */
#include "farm/LoginBonus.h"

#include "farm/FarmPoints.h"
#include "store/SettingsKeys.h"

namespace {
std::string joined(const std::string& prefix, int number, const std::string& suffix) {
  return prefix + std::to_string(number) + suffix;
}

std::string nextSpecialLine(int day, bool special, bool japanese) {
  if (special)
    return japanese ? joined("次回のスペシャルは\n", day + LoginBonus::kSpecialEvery, "日目にもらえるよ！")
                    : joined("Your next special bonus\nwill be on day ", day + LoginBonus::kSpecialEvery, "!");
  // Day 45 leaves 30 - 15 = 15 days, day 59 leaves 1. The result is not 0 here, because multiples
  // of 30 from 30 up took the special branch; day 0 gives 30.
  const int left = LoginBonus::kSpecialEvery - day % LoginBonus::kSpecialEvery;
  return japanese ? joined("あと", left, "日ログインで\nスペシャルボーナス！")
                  : joined("Login for another ", left, " days\nfor your special bonus!");
}
}  // namespace

LoginBonus::Content LoginBonus::of(int day, bool japanese) {
  Content c;
  c.day = day;
  // Day 0 needs its own test, since 0 % 30 is also 0.
  c.special = day > 0 && day % kSpecialEvery == 0;
  c.beginner = day >= 1 && day <= kBeginnerDays;
  c.ribbon = c.special ? "bonusribbon02.png" : "bonusribbon01.png";
  c.ticketPicture = c.special ? "ticket2.png" : "ticket1.png";
  if (c.special)
    c.ticketText = japanese ? "レアハントチケット × 1" : "Rare Hunting Ticket x 1";
  else
    c.ticketText = japanese ? "ノーマルハントチケット × 1" : "Normal Hunting Ticket × 1";
  c.dayLine = japanese ? joined("ログイン", day, "日目") : joined("day ", day, "");
  if (c.beginner) {
    c.beginnerText = japanese ? "初心者ボーナス！" : "Beginner Bonus!";
    c.pointsText = "+ " + std::to_string(kBeginnerPoints) + "pt";
  } else {
    c.nextLine = nextSpecialLine(day, c.special, japanese);
  }
  return c;
}

int LoginBonus::grant(const Content& content) {
  const auto& tickets = content.special ? SettingsKeys::rare_chiket : SettingsKeys::nomal_chiket;
  // The old values are read before anything is written, so a failed points update can put them
  // back.
  const int ticketsBefore = Settings::get(tickets);
  const int dayBefore = Settings::get(SettingsKeys::login_count);
  // The ticket and the day ride the same flush as the points.
  Settings::set(tickets, ticketsBefore + 1);
  Settings::set(SettingsKeys::login_bool, false);
  Settings::set(SettingsKeys::login_count, content.day);
  // Called even when there are 0 points to add: it stores the settings made above, and its result
  // is the balance or the sign of failure.
  const int points = FarmPoints::add(content.beginner ? kBeginnerPoints : 0);
  if (points < 0) {
    // Still pending: shown again at a later farm.
    Settings::set(tickets, ticketsBefore);
    Settings::set(SettingsKeys::login_bool, true);
    Settings::set(SettingsKeys::login_count, dayBefore);
  }
  return points;
}
