/*
 * Builds the request bodies for the ranking lists. The owner lists share ownerList, which writes
 * selectRank and owner first, and each function then appends its own fields; breed lists are asked
 * for by bType alone.
 */
#include "shipment/RankingRequest.h"

namespace RankingRequest {

namespace {
// Values of selectRank, which tells the owner lists apart.
constexpr int kPoints = 1;
constexpr int kPigsShipped = 3;
constexpr int kEventCourse = 4;

FormBody ownerList(int selectRank, RankingList::Mode mode, int ownerNo) {
  FormBody body;
  body.add("selectRank", selectRank).addOwner("owner", ownerField(mode, ownerNo));
  return body;
}
}  // namespace

int ownerField(RankingList::Mode mode, int ownerNo) { return mode == RankingList::Mode::Top ? 1 : ownerNo; }

FormBody points(RankingList::Mode mode, int ownerNo, std::optional<int> rand) {
  FormBody body = ownerList(kPoints, mode, ownerNo);
  // Tests whether a number was given, not its value, so 0 is still sent.
  if (rand) body.add("rand", *rand);
  return body;
}

FormBody pigsShipped(RankingList::Mode mode, int ownerNo, int rand) {
  FormBody body = ownerList(kPigsShipped, mode, ownerNo);
  body.add("rand", rand);
  return body;
}

FormBody eventCourse(RankingList::Mode mode, int ownerNo, int course, int rand) {
  FormBody body = ownerList(kEventCourse, mode, ownerNo);
  body.add("eventRank", course).add("rand", rand);
  return body;
}

FormBody breed(int bType, std::optional<int> rand) {
  FormBody body;
  body.add("bType", bType);
  if (rand) body.add("rand", *rand);
  return body;
}

}  // namespace RankingRequest
