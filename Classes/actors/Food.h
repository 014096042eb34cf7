#pragma once

#include <memory>
#include <string>

#include "engine/sprite/Sprite.h"

// A food bowl of one kind ("food_%02d.png") lying on the farm.
class Food : public eng::Sprite {
 public:
  // nullptr when the kind's frame is missing.
  static std::shared_ptr<Food> create(int kind);
  static std::string frameName(int kind);

  int getKind() const { return kind_; }

  // What the farm's touch and eating handling remembers; all 0 at creation
  // except the row number, which the scene sets.
  int pigTag = 0;        // the pig that has chosen this food, 0 for none
  int no = 0;            // its row in food_data
  bool isPut = false;    // a touch has ended on it since it was built
  bool isEaten = false;  // claimed for eating
  bool isMove = false;   // being dragged

 private:
  int kind_ = 0;
};
