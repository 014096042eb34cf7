#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "farm/StatusPopContent.h"

namespace eng {
class Node;
}

// The status popup of one pig, drawn from its content: the pig, the running
// clock, its shown weight, the arrival comment, the fullness meter, favourites,
// grazing, rarity stars, the vaccination mark and the farmer's remark. The whole
// popup is one button; pressing it runs the close callback.
class PigStatusPop {
 public:
  static constexpr int kTag = 8400;
  static constexpr int kZOrder = 1500;
  // Children of the button, for the clock and for tests.
  static constexpr int kPigTag = 1;
  static constexpr int kClockTag = 2;
  static constexpr int kWeightTag = 3;
  static constexpr int kArrivalTag = 4;
  static constexpr int kMeterTag = 5;
  static constexpr int kGrazingTag = 6;
  static constexpr int kVaccineMarkTag = 7;
  static constexpr int kCommentTag = 8;
  static constexpr int kFirstStarTag = 11;       // five stars
  static constexpr int kFirstFavouriteTag = 21;  // one or two icons
  static constexpr int kStars = 5;
  static constexpr float kClockSeconds = 1;

  // The popup, centred, with its clock running while it is shown; nullptr when one
  // of its pictures is missing.
  static std::shared_ptr<eng::Node> create(const StatusPopContent& content, std::function<void()> onClose);
  // Rewrites the popup's clock label from the pig's arrival.
  static void changeLabel(eng::Node* clock, const std::string& arrival, bool japanese);
  // Where the vaccination mark sits, in scene coordinates.
  static eng::Vec2 vaccineMarkPlace();
};
