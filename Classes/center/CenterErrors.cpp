#include "center/CenterErrors.h"

namespace {

std::vector<ErrPopRow> rows() {
  const std::string expandJa = "拡張工事で育成数を増やせます";
  const std::string expandEn = "Expand your farm\nto accommodate more";
  return {
      {2,
       {"チケットが足りません", "1回に1枚必要です"},
       {"Hunting Tickets\nRequired", "1 ticket is required for 1 challenge"}},
      {3,
       {"ポイントが足りません", "[ポイント購入]で追加可能です"},
       {"More Points Required", "Buy more from [PURCHASE pt]"}},
      {4, {"３頭育成中です", expandJa}, {"You can have up\nto 3 pigs now", expandEn}},
      {5, {"４頭育成中です", expandJa}, {"You can have up\nto 4 pigs now", expandEn}},
      {6,
       {"５頭育成中です", "最大に拡張されてます"},
       {"You can have up\nto 5 pigs now", "This is the Maximum\nfarming capacity"}},
      {7,
       {"設置できません", "一頭分のスペースが必要です"},
       {"You cannot have it\non your farm", "It occupies a pig’s space"}},
      {8, {"お掃除豚設置中", "入荷には設置解除が必要です"}, {"To buy more piggies", "Remove your janitor pig first"}},
      {9,
       {"まだ利用できません", "Aランク解放で設置ができます"},
       {"You cannot use it now", "Unlock Rank A piggies first"}},
      // No breed of the drawn class in the data, or the purchase could not be stored.
      {10, {"入荷できません", "時間を置いて再度お試しください"}, {"No Piggy Available", "Please try again later"}},
      // An item the store would not take, or one not on sale.
      {11, {"購入できません", "時間を置いて再度お試しください"}, {"Cannot Buy This Now", "Please try again later"}},
  };
}

}  // namespace

const ErrPopTable& CenterErrors::table() {
  static const ErrPopTable table(rows());
  return table;
}
