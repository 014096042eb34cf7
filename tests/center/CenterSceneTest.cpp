#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "bridge/InappPurchase.h"
#include "bridge/InappPurchaseDelegate.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The center takes the store's answers while it is shown and lets go when it is left.
TEST(CenterSceneTest, RegistersAsThePurchaseDelegateWhileShown) {
  SceneFixture game;
  game.open(SceneKind::Center);
  auto* center = dynamic_cast<InappPurchaseDelegate*>(eng::Director::shared().getRunningScene());
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(InappPurchase::getDelegate(), center);

  // Rebuilt from its own menu bar button: the new center holds the registration.
  ASSERT_EQ(game.script("press menu_1_2.png\nwait 0.1\n"), "");
  auto* rebuilt = dynamic_cast<InappPurchaseDelegate*>(eng::Director::shared().getRunningScene());
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_NE(rebuilt, center);
  EXPECT_EQ(InappPurchase::getDelegate(), rebuilt);

  ASSERT_EQ(game.script("press menu_2_1.png\nwait 0.1\n"), "");
  EXPECT_EQ(game.runningScene(), "GameLayer");
  EXPECT_EQ(InappPurchase::getDelegate(), nullptr);
}

}  // namespace
