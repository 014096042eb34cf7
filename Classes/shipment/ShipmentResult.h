#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shipment/ShipmentFigures.h"
#include "shipment/ShipmentPrice.h"

namespace eng {
class Node;
}
struct ShipmentView;

// The result screen: the pig's figures and the server's ranks in a frame, the total
// counting up to the coins, the badges and the owner's place sliding in, the share
// buttons. Its contents move aside for the ranking screens; the frame stays.
class ShipmentResult {
 public:
  // What the screen shows of the shipped pig.
  struct Shown {
    std::string breedName;
    std::string arrival;
    int feedCount = 0;
    int weightKg = 0;
    ShipmentPrice::Result price;
    ShipmentFigures figures;
  };

  explicit ShipmentResult(const ShipmentView& view) : view_(view) {}
  ShipmentResult(const ShipmentResult&) = delete;
  ShipmentResult& operator=(const ShipmentResult&) = delete;

  // viewPointPop: the frame and its contents; `onReturn` is the return button. False when
  // the frame cannot be drawn.
  bool viewPointPop(const Shown& shown, std::function<void()> onReturn);
  // Counts up and slides in; `onSettled` runs when the player may move on.
  void startTimeline(std::function<void()> onSettled);
  // rankView1: the contents back in the frame.
  void rankView1();
  void moveResultOut();

 private:
  void addResultRows(eng::Node& contents, float top);
  void addRankLine(eng::Node& contents, int rank, float y, int tag);
  void addBadge(eng::Node& contents, const char* picture, float x, float y, int tag);
  void addResultButtons(eng::Node& contents, float top);
  void cointMusic();
  void stopCoinMusic();
  void countUp();
  void slideBadge(int tag);
  // jyaanMusic, jyaanMusic2 and jyaanMusic3: the same sound at each reveal.
  void jyaanMusic();
  void effectPointLabel();
  void slideOwnerRank();
  void pushSocialBtn(const char* service);
  std::shared_ptr<eng::Node> contents() const;

  const ShipmentView& view_;
  Shown shown_;
  std::function<void()> onSettled_;
  std::vector<int> counterValues_;
  size_t counterShown_ = 0;
};
