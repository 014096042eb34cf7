#pragma once

#include <functional>
#include <string>

struct ShipmentView;

// The pig's departure: its picture rides off on the truck to the music, then the farewell
// popup says goodbye in one of the breed's lines. The scene decides what its button leads to.
class ShipmentFarewell {
 public:
  explicit ShipmentFarewell(const ShipmentView& view) : view_(view) {}
  ShipmentFarewell(const ShipmentFarewell&) = delete;
  ShipmentFarewell& operator=(const ShipmentFarewell&) = delete;

  // Puts pig `bType` on the truck and schedules the drive, the popup and the end of the
  // music. `onShown` runs once the popup is up, `onClose` is its button.
  void start(int bType, const std::string& breedName, std::function<void()> onShown, std::function<void()> onClose);
  // Closes the popup and stops its music.
  void close();

 private:
  void truckMove();
  void viewByePop();
  void stopBye2Music();

  const ShipmentView& view_;
  int bType_ = 0;
  std::string breedName_;
  std::function<void()> onShown_;
  std::function<void()> onClose_;
};
