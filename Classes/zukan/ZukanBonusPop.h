#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "zukan/ZukanTexts.h"

namespace eng {
class Node;
}

// The two completion popups: one page completed (a rare hunting ticket), and the whole
// book completed (a stamp and a message that rise into place).
class ZukanBonusPop {
 public:
  // The headline colour of both popups.
  static constexpr eng::Color3B kHeadlineColour{102, 41, 0};

  // nullptr when a picture is missing.
  static std::shared_ptr<eng::Node> createPageBonus(int page, const ZukanTexts& texts, const eng::Vec2& centre,
                                                    std::function<void()> onClose);
  // `onFanfare` runs once the message has risen, for its sound.
  static std::shared_ptr<eng::Node> createFullCompletion(const ZukanTexts& texts, const eng::Vec2& centre,
                                                         std::function<void()> onClose,
                                                         std::function<void()> onFanfare);
};
