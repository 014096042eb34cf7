/*
 * Supplies the names, descriptions and popup sentences of the hunting grounds in Japanese or
 * English. Grounds are looked up by number in one constant table, and tickets by their enum value.
 * Nothing is read from or written to the settings, so each text depends on the arguments alone.
 */
#include "center/HuntMap.h"

#include <array>

namespace {

// Built once, on the first call. Row n - 1 is ground n, so the practice field must stay fourth to
// match kPracticeArea.
const std::array<HuntMap::Area, HuntMap::kAreas>& areas() {
  static const std::array<HuntMap::Area, HuntMap::kAreas> table{{
      {"森林",
       "Forest",
       {"偏食な豚が生息する", "一人前の育成者向けの狩場。", "正規ルートでは入手できない", "豚も複数生息している。"},
       "Pigs living here can be picky eaters. For the more advanced hunters.\nYou may come across pigs that can't be "
       "bought."},
      {"平野",
       "Plain",
       {"好き嫌いのない豚が生息する", "初心者向けの狩場。", "正規ルートでは入手できない", "豚も複数生息している。"},
       "Pigs living here aren't picky about their food. For beginners. You may come across pigs that can't be "
       "bought."},
      {"池",
       "Pond",
       {"豊富な種類の豚が生息する", "万人向けの狩場。", "正規の入荷では入手できない", "豚も複数生息している。"},
       "A wide range of breeds can be found here. Suitable for all. You may come across pigs that can't be bought."},
      {"練習場",
       "Practice Field",
       {"チケット無しでハント練習が", "行えます。", "※練習場なので豚の獲得はで", "きません※"},
       "Practice here without a ticket.\n※You will not get your prize while practicing※"},
  }};
  return table;
}

}  // namespace

const HuntMap::Area* HuntMap::area(int number) {
  if (number < 1 || number > kAreas) return nullptr;
  return &areas()[static_cast<size_t>(number - 1)];
}

// An unknown number gives an empty title instead of failing.
std::string HuntMap::titleLine(int number, bool japanese) {
  const Area* ground = area(number);
  if (!ground) return "";
  return std::string(japanese ? "狩場" : "Area") + "：" + (japanese ? ground->nameJa : ground->nameEn);
}

// Any number other than 4 gets the ticket line, even one without a ground.
std::string HuntMap::footer(int number, bool japanese) {
  if (!needsTicket(number)) return japanese ? "▼ハント練習を行います▼" : "▼Practice Hunting▼";
  return japanese ? "▼1回で1枚消費します▼" : "▼1 Ticket for 1 Challenge▼";
}

std::string HuntMap::ticketName(Ticket ticket, bool japanese) {
  if (ticket == Ticket::Rare) return japanese ? "レアハントチケット" : "Rare Hunting Ticket";
  return japanese ? "ノーマルハントチケット" : "Normal Hunting Ticket";
}

// English appends the count, as in "Rare Hunting Ticket ×1".
std::string HuntMap::challengeQuestion(Ticket ticket, bool japanese) {
  const std::string name = ticketName(ticket, japanese);
  if (japanese) return name + "を\n消費して挑戦します。\n\nよろしいですか？";
  return name + " ×1\nwill be used for 1 challenge\n\nAre you sure?";
}
