#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/Food.h"
#include "actors/Pigs.h"
#include "actors/Smoke.h"
#include "actors/Truck.h"
#include "actors/Unchi.h"
#include "engine/base/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace {

// Every picture number a pig sprite can be asked for: the breeds, the young
// looks, the old, sick and rare pigs and the cleaning pig.
std::vector<int> everyPigPicture() {
  std::vector<int> pictures;
  for (int breed = 1; breed <= 78; ++breed) pictures.push_back(breed);
  for (int look = 700; look <= 719; ++look) pictures.push_back(look);
  for (int special = 900; special <= 904; ++special) pictures.push_back(special);
  return pictures;
}

// The sheets the art build writes, loaded the way the start-up scene does.
class RealSheetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
    eng::FileUtils::shared().setSearchPaths({"sd"});
    eng::SpriteFrameCache::shared().removeSpriteFrames();
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(HOG_ASSETS_DIR) / "sd")) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".plist" && name != "kira.plist")
        eng::SpriteFrameCache::shared().addSpriteFramesWithFile(name);
    }
  }
  static void TearDownTestSuite() { eng::SpriteFrameCache::shared().removeSpriteFrames(); }
};

TEST_F(RealSheetsTest, EveryPigPictureMakesAPig) {
  ASSERT_GT(eng::SpriteFrameCache::shared().frameCount(), 0u) << "no sheets under " << HOG_ASSETS_DIR;
  for (const int picture : everyPigPicture()) EXPECT_NE(Pigs::create(picture), nullptr) << "picture " << picture;
}

TEST_F(RealSheetsTest, EveryFoodKindAndFarmThingIsDrawn) {
  for (int kind = 1; kind <= 8; ++kind) EXPECT_NE(Food::create(kind), nullptr) << "food " << kind;
  EXPECT_NE(Unchi::create(), nullptr);
  EXPECT_NE(Smoke::create(), nullptr);
  EXPECT_NE(Truck::create(), nullptr);
}

}  // namespace
