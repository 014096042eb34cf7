/*
 * Checks the values a counting figure passes through on its way from 0 to a total, and how long
 * that takes. The step size depends on how much is still missing, so the figure jumps far from the
 * total and shows each value over the last ten. Small totals are compared with written-out lists,
 * larger ones with a slow walk that applies the rule to each number, and the largest only by their
 * general shape.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shipment/CountingFigure.h"

namespace {

// Both ends are included, so range(113, 123) gives eleven values.
std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct FigureCase {
  int total;
  std::vector<int> shown;
};

class Figure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(Figure, ShowsCoarseStepsFarFromTheTotalAndEveryValueNearIt) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(CountingFigure::values(c.total), c.shown);
  // Each shown value takes 0.05: total 25 shows 13 values and lasts 0.65.
  EXPECT_FLOAT_EQ(CountingFigure::duration(c.total), static_cast<float>(c.shown.size()) * 0.05f);
}

// With total 123, 0 has 123 missing and needs a multiple of 100. From 23 on at most 100 is
// missing, so multiples of 10 show, the first being 30. From 113 on at most 10 is missing and each
// value shows.
INSTANTIATE_TEST_SUITE_P(Totals, Figure,
                         ::testing::Values(FigureCase{0, {0}}, FigureCase{10, range(0, 10)},
                                           FigureCase{25, {0, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
                                           FigureCase{123, concat({0, 30, 40, 50, 60, 70, 80, 90, 100, 110},
                                                                  range(113, 123))}));

TEST(Figure, ZeroPlaysTheCoinForOneStep) { EXPECT_FLOAT_EQ(CountingFigure::duration(0), 0.05f); }

struct StepCase {
  long long remaining;
  int step;
};

class Step : public ::testing::TestWithParam<StepCase> {};

TEST_P(Step, GrowsByTenAtEachPowerOfTenUpToTenMillion) {
  EXPECT_EQ(CountingFigure::step(GetParam().remaining), GetParam().step) << GetParam().remaining;
}

// A bound belongs to the smaller step: 10 missing still steps by 1, 11 by 10. Above ten million
// the step stays at 10000000.
INSTANTIATE_TEST_SUITE_P(Bounds, Step,
                         ::testing::Values(StepCase{0, 1}, StepCase{10, 1}, StepCase{11, 10}, StepCase{100, 10},
                                           StepCase{101, 100}, StepCase{1000, 100}, StepCase{1001, 1000},
                                           StepCase{100000, 10000}, StepCase{100001, 100000},
                                           StepCase{10000000, 1000000}, StepCase{10000001, 10000000},
                                           StepCase{5000000000LL, 10000000}));

// The figure's rule value by value, to hold the stretch-wise walk against.
std::vector<int> everyValueChecked(int total) {
  std::vector<int> shown;
  // The total must stay below the largest int, or i could never pass it and end the loop.
  for (int i = 0; i <= total; ++i)
    if (i % CountingFigure::step(static_cast<long long>(total) - i) == 0) shown.push_back(i);
  return shown;
}

TEST(Figure, AgreesWithTheRuleForEveryTotalUpToThreeThousandAndAroundEachPowerOfTen) {
  for (int total = 0; total <= 3000; ++total)
    ASSERT_EQ(CountingFigure::values(total), everyValueChecked(total)) << total;
  for (const int bound : {10000, 100000, 1000000, 10000000}) {
    for (const int total : {bound - 1, bound, bound + 1, bound + 10, bound * 2 + 7})
      ASSERT_EQ(CountingFigure::values(total), everyValueChecked(total)) << total;
  }
}

TEST(Figure, LargeTotalEndsOnTheTotalWithFewValues) {
  // Too large for the slow walk. 2147483647 shows 214 multiples of ten million first, then only a
  // few values for each smaller step.
  for (const int total : {2345678, 2147483647}) {
    const std::vector<int> shown = CountingFigure::values(total);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), total);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_LT(shown.size(), 400u);
  }
}

}  // namespace
