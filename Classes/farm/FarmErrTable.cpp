/*
 * Maps the farm's error codes to popup texts, a Japanese pair and an English pair for each code.
 */
#include "farm/FarmErrTable.h"

namespace {
// Shared by rows 7 and 8, so rewording it changes both popups.
const char* const kBuyAgain = "再購入が必要です…";
const char* const kGetNew = "Get a new one then";
}  // namespace

const ErrPopTable& FarmErrTable::table() {
  // Built on the first call and then shared by reference. Codes 1 and 3 must stay equal to
  // FoodShop's kThreeFoodsOut and kTooFewPoints.
  static const ErrPopTable farm({
      {1,
       {"えさは同時に３つまで", "（食べたらあげてね）"},
       {"You can have up to\n3 feeds on the farm", "(Feed again after eaten)"}},
      {2,
       {"子豚は出荷できません", "（育ててから出荷）"},
       {"You can't sell this piggy yet", "（Only mature pigs can be sold）"}},
      {3,
       {"ポイントが足りません", "[ポイント購入]で追加可能です"},
       {"More Points Required", "Buy more from [PURCHASE pt]"}},
      {4, {"ワクチン接種済みです", "一頭一回で大丈夫！"}, {"Vaccinated", "One pig at a time!"}},
      {5, {"おがくずの床が終了", "有効期間は1週間です"}, {"Sawdust flooring expired", "Valid for 1 week only"}},
      {6, {"わらの床が終了", "有効期間は1週間です"}, {"Straw flooring expired", "Valid for 1 week only"}},
      {7, {"空調設備が壊れました", kBuyAgain}, {"AC is not working anymore", kGetNew}},
      {8, {"フンバが壊れました", kBuyAgain}, {"Poop Robot\nnot working again", kGetNew}},
      {10, {"新聞が届いてません", "明日の朝7時以降に届きます"}, {"Newspaper\nnot arrived yet", "Check again tomorrow"}},
  });
  return farm;
}
