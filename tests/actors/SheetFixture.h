#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// A tiny sprite sheet written to a temp asset folder, loaded into the frame
// cache, and a running scene for actions to advance in.
class SheetFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a sheet holding exactly these frames (20 x 20 pixels each).
  void loadSheet(const std::vector<std::string>& frames);
  // Runs frames of `step` seconds until `seconds` have passed.
  static void run(double seconds, double step = 0.05);

  std::string dir_;
  std::shared_ptr<eng::Scene> scene_;
};
