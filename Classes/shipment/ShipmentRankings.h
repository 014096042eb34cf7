#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shipment/RankingList.h"
#include "shipment/RankingPager.h"

namespace eng {
class Node;
}
class ServerAnswer;
struct ShipmentView;

// The ranking screens beside the result: the shipped breed's heaviest pigs and the owners
// by points (the player's own place or the top, switched by a button), each paged. Every
// visit asks the server again; an answer for a list the player has left is dropped.
class ShipmentRankings {
 public:
  // Whom the lists are about.
  struct Subject {
    int bType = 0;
    std::string breedName;
    int ownerNo = 0;
  };
  // What the scene does around a request: the loading state, and an error popup.
  struct Hooks {
    std::function<void()> loading;
    std::function<void()> loaded;
    std::function<void(int code)> error;
  };

  ShipmentRankings(const ShipmentView& view, Hooks hooks) : view_(view), hooks_(std::move(hooks)) {}
  ShipmentRankings(const ShipmentRankings&) = delete;
  ShipmentRankings& operator=(const ShipmentRankings&) = delete;

  void openBreedRanking(const Subject& subject);
  // The owner ranking opens at the player's own place.
  void openOwnerRanking(const Subject& subject);
  // clearRanking: the list and its node go.
  void clearRanking();
  // The page turn a vertical swipe asks for, 0 for none.
  int swipeTurn(float startY, float endY) const;
  // typePigRankingPageSelect and ownerRankpageSelect: one page on, or back, of the list shown.
  void pageSelect(int delta);

 private:
  void open(RankingList::Kind kind, const char* key, std::function<void()> request);
  void typePigRankingView();
  void typePigRankingViewCB(const ServerAnswer& answer);
  void ownerRankView(RankingList::Mode mode);
  void ownerRankViewCB(const ServerAnswer& answer, RankingList::Mode mode);
  void swichOwnerRank();
  std::optional<RankingList> readRanking(const ServerAnswer& answer, RankingList::Kind kind, RankingList::Mode mode);
  std::shared_ptr<eng::Node> rankingNode() const;

  const ShipmentView& view_;
  const Hooks hooks_;
  Subject subject_;
  std::optional<RankingList::Kind> showing_;  // the list whose answer is awaited or shown
  RankingPager rankings_;
};
