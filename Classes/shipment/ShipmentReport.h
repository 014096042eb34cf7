#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shipment/ShipmentFigures.h"
#include "shipment/ShipmentPrice.h"
#include "shipment/ShipmentRankings.h"
#include "shipment/ShipmentRecord.h"
#include "shipment/ShipmentResult.h"
#include "store/BreedRow.h"
#include "store/PigRow.h"

namespace eng {
class Scene;
}
class ServerAnswer;

// The shipment's business with the server: the pig is checked against the server's clock,
// priced and reported; once the server has taken it, it is stored and, when the farewell is
// up or the scene goes, credited. The report's answer is delivered even to a replaced scene.
class ShipmentReport {
 public:
  // What the scene does around the requests.
  struct Hooks {
    std::function<void()> checked;        // the clock's answer is in
    std::function<void(int code)> error;  // an error popup, which ends the visit
    std::function<void()> shipped;        // taken, stored, and the scene still runs
  };

  ShipmentReport(eng::Scene& scene, Hooks hooks) : scene_(scene), hooks_(std::move(hooks)) {}
  ShipmentReport(const ShipmentReport&) = delete;
  ShipmentReport& operator=(const ShipmentReport&) = delete;

  void httpWrongChek();
  // Credits the points once the server has taken the pig; does nothing before, or twice.
  void credit() const;

  const PigRow& pig() const { return pig_; }
  const BreedRow& breed() const { return breed_; }
  // What the result screen shows and whom the rankings are about.
  ShipmentResult::Shown shown() const;
  ShipmentRankings::Subject subject() const;

 private:
  void httpWrongChekCB(const ServerAnswer& answer);
  bool loadPig();
  void byeSend(int pigNo, const std::string& arrival, int bType, int nType, int weight, const std::string& food,
               int price, int owner);
  void byeSendCB(const ServerAnswer& answer);
  void settle(const ShipmentFigures& figures);
  int randomTen() const;

  eng::Scene& scene_;
  const Hooks hooks_;
  int ownerNo_ = 0;
  PigRow pig_;
  BreedRow breed_;
  int weightKg_ = 0;
  int feedCount_ = 0;
  ShipmentPrice::Result price_;
  ShipmentFigures figures_;
  std::optional<ShipmentRecord::Entry> stored_;  // once the server has taken the pig
};
