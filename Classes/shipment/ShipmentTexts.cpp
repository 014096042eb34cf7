/*
 * Builds the shipment scene's labels, figures and error table. Wording that differs by language is
 * chosen by pick() from the japanese flag; format() then puts in numbers and names and returns a
 * new string. Only the error table is kept between calls, and it holds both languages.
 */
#include "shipment/ShipmentTexts.h"

#include <cstdio>

namespace ShipmentTexts {

namespace {

const char* pick(bool japanese, const char* ja, const char* en) { return japanese ? ja : en; }

// The arguments go straight to snprintf, so their types must match the pattern and strings must
// come as const char*, never std::string.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, args...);
  return text;
}

const char* rankSuffix(bool japanese) { return pick(japanese, "位", ""); }

}  // namespace

const ErrPopTable& errors() {
  // Built on the first call and kept, so the returned reference stays valid afterwards.
  static const ErrPopTable table({ErrPopTable::connectionRow(),
                                  {kGrowthRefused,
                                   {"育成時間エラー", "この豚は所定時間まで\n出荷が行えません"},
                                   {"Growth Time Error", "You cannot sell a pig\nwhich is not fully grown"}},
                                  ErrPopTable::busyRow(),
                                  ErrPopTable::maintenanceRow()});
  return table;
}

std::string durationLabel(bool japanese) { return pick(japanese, "飼育時間：", "Duration:"); }
std::string feedLabel(bool japanese) { return pick(japanese, "エサやり回数：", "No. of Feeds:"); }
std::string weightLabel(bool japanese) { return pick(japanese, "体重：", "Weight:"); }
std::string priceLabel(bool japanese) { return pick(japanese, "価格：", "Price:"); }
std::string totalLabel(bool japanese) { return pick(japanese, "総出荷ポイント：　", "Total Points Earned:"); }

std::string duration(double seconds, bool japanese) {
  // Zero or negative time counts as 0; fractions of a second are dropped.
  const long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
  // Hours are not split into days: 90059 s gives 25 hours and 59 / 60 = 0 minutes, so "25h00m".
  return format("%ld%s%02ld%s", whole / 3600, pick(japanese, "時間", "h"), whole % 3600 / 60,
                pick(japanese, "分", "m"));
}

std::string feedCount(int count, bool japanese) {
  // English uses the singular for 1 alone, so 0 gives "0 times".
  return format("%d%s", count, pick(japanese, "回", count == 1 ? " time" : " times"));
}
std::string kilograms(int weightKg) { return format("%dkg", weightKg); }
std::string points(int value) { return format("%dpt", value); }

std::string nationalRank(int rank, bool japanese) {
  return format("%s%d%s", pick(japanese, "全国：", "Ranking:"), rank, rankSuffix(japanese));
}

std::string ownerRank(int rank, int owners, bool japanese) {
  return format("%s%d%s（%d/%d）", pick(japanese, "全国：", "Ranking:"), rank, rankSuffix(japanese), rank, owners);
}

std::string shareText(const std::string& breedName, int weightKg, bool japanese) {
  // Both patterns must take the name first and the weight second, since they share one argument
  // list.
  return format(
      pick(japanese, "【ホグマイア】%sを%dkgに育てあげました♩ #hogmire", "【Hogmire】You raised %s to %dkg! #hogmire"),
      breedName.c_str(), weightKg);
}

std::string rankText(int rank, bool japanese) { return format("%d%s", rank, rankSuffix(japanese)); }

std::string valueText(RankingList::Kind kind, int value, bool japanese) {
  switch (kind) {
    case RankingList::Kind::PigsShipped: return format("【%d%s】", value, pick(japanese, "頭", " pigs"));
    case RankingList::Kind::Breed: return format("【%dkg】", value);
    case RankingList::Kind::Points:
    case RankingList::Kind::EventCourse: break;
  }
  // Points and EventCourse both end here: 300 gives "【300pt】".
  return format("【%dpt】", value);
}

std::string rankingHeader(bool japanese) { return pick(japanese, "オーナーランキング", "Rankings"); }

}  // namespace ShipmentTexts
