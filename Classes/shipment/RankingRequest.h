#pragma once

#include <optional>

#include "server/FormBody.h"
#include "shipment/RankingList.h"

// The bodies of "pig/ranking_103.php" (Endpoints::rankingGet for owner lists,
// Endpoints::rankingType for breed lists). The shipment scene sends them without the
// random field, the options scene with one (0 to 9).
namespace RankingRequest {

// 1 asks for the top of a list, the player's number for their own place.
int ownerField(RankingList::Mode mode, int ownerNo);

FormBody points(RankingList::Mode mode, int ownerNo, std::optional<int> rand = std::nullopt);
FormBody pigsShipped(RankingList::Mode mode, int ownerNo, int rand);
FormBody eventCourse(RankingList::Mode mode, int ownerNo, int course, int rand);
FormBody breed(int bType, std::optional<int> rand = std::nullopt);

}  // namespace RankingRequest
