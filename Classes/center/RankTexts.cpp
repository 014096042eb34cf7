/*
 * Builds the rank popup's texts by picking a Japanese and English pair for each line and taking
 * one side of it. The unlocked flag decides which fields are filled: a locked rank gets the
 * advisor's line, an open one the question and cost. Prices come from PigletShop, but the
 * descriptions and advisor lines state its rules in plain words and have to be kept in step by
 * hand.
 */
#include "center/RankTexts.h"

namespace {

struct Pair {
  // Plain pointers are enough here because the pairs are built from string literals, which live as
  // long as the program.
  const char* japanese;
  const char* english;
  std::string in(bool ja) const { return ja ? japanese : english; }
};

Pair rankName(PigletRank rank) {
  switch (rank) {
    case PigletRank::A: return {"Ａランク", "Rank A"};
    case PigletRank::B: return {"Ｂランク", "Rank B"};
    case PigletRank::C: break;
  }
  return {"Ｃランク", "Rank C"};
}

Pair openDescription(PigletRank rank) {
  switch (rank) {
    case PigletRank::A:
      return {"良質なレア３以上の\n子豚が必ず入荷されます。",
              "Buy piggies of best quality here.\nYou'll get a piggy of at least 3 stars."};
    case PigletRank::B:
      return {"良質な子豚が入荷できます。\n稀にレア４以上の子豚も！",
              "Buy piggies of good quality here.\nYou'll get a 4-star piggy\nif you're lucky!"};
    case PigletRank::C: break;
  }
  return {"手軽に入荷ができます。\n稀にレア子豚が入荷されます。",
          "Buy ordinary piggies here.\nYou may sometimes get rare breeds."};
}

// Rank C is never locked; its locked texts are never asked for.
Pair lockedDescription(PigletRank rank) {
  if (rank == PigletRank::A)
    return {"良質なレア３以上の子豚が必ず\n入荷される。利用するには様々な\n品種を育て上げた実績が必要。",
            "Buy piggies of best quality here.\nYou'll get a piggy of at least 3 stars.\nSell more pigs to unlock."};
  return {"良質な子豚や稀にレア４以上の\n子豚が入荷される。利用するには\n出荷総数の実績が必要。",
          "Buy piggies of good quality here.\nYou'll get a 4-star piggy if you're lucky!\nSell more pigs to unlock."};
}

// The 20 and 10 repeat kRankABreeds and kRankBPigs as text, so a change to those limits has to be
// made here too.
Pair advisorText(PigletRank rank) {
  if (rank == PigletRank::A) return {"まあ最低20種だな。", "Get me 20 breeds first."};
  return {"10頭くらいいけるべ。", "10 pigs isn't that hard!"};
}

}  // namespace

RankTexts RankTexts::of(PigletRank rank, bool unlocked, bool japanese) {
  RankTexts texts;
  texts.name = rankName(rank).in(japanese);
  const std::string price = PigletShop::priceText(rank);
  // Returning early leaves the question and cost line empty, as the header promises for a locked
  // rank.
  if (!unlocked) {
    texts.priceLine = japanese ? "未解放" : "Locked";
    texts.description = lockedDescription(rank).in(japanese);
    texts.advisorLine = advisorText(rank).in(japanese);
    return texts;
  }
  // Rank B gives "500pt" here, and below "※will cost 500pt" or "※500pt消費します".
  texts.priceLine = price + "pt";
  texts.description = openDescription(rank).in(japanese);
  texts.question = japanese ? "入荷しますか？" : "Buy?";
  // "※%s%s%s": the Japanese puts the unit after the price, the English a verb before it.
  texts.costLine = japanese ? "※" + price + "pt消費します" : "※will cost " + price + "pt";
  return texts;
}
