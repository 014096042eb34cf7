/*
 * Turns random draws into hop targets and escape spots. The draw functions fetch the numbers and
 * the other two look them up, so a spot can be worked out from known draws.
 */
#include "hunt/HuntField.h"

#include "engine/base/Random48.h"

namespace {

constexpr std::array<float, 2> kEscapeX{-350, 670};
constexpr std::array<float, 4> kEscapeY{90, 140, 180, 230};

}  // namespace

eng::Vec2 HuntField::position(int i, int columnDraw, int rowDraw, const std::array<float, 10>& rows, bool tall) {
  // The index wraps round the table: piglet 3 with column draw 9 gets entry 12 % 10 = 2, x 240.
  const auto at = [](int index) { return static_cast<size_t>(index % 10); };
  const float y = rows[at(i + rowDraw)] + (tall ? kTallShift : 0);
  return {kColumns[at(i + columnDraw)], y};
}

eng::Vec2 HuntField::drawPosition(eng::Random48& random, int i, const std::array<float, 10>& rows, bool tall) {
  // Two statements, because C++ leaves the order of draws made inside one argument list open.
  const int column = random.pick(10);
  const int row = random.pick(10);
  return position(i, column, row, rows, tall);
}

eng::Vec2 HuntField::escape(int sideDraw, int rowDraw, bool tall) {
  return {kEscapeX[static_cast<size_t>(sideDraw % 2)],
          kEscapeY[static_cast<size_t>(rowDraw % 4)] + (tall ? kTallShift : 0)};
}

eng::Vec2 HuntField::drawEscape(eng::Random48& random, bool tall) {
  const int side = random.pick(2);
  const int row = random.pick(4);
  return escape(side, row, tall);
}
