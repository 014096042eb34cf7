/*
 * Kills a purchase after each of its writes in turn and checks that points and goods still move
 * together. An unkilled run in a child process first gives the number of writes. Each round then
 * puts the saved data folder back, kills the child after write n, restarts and compares the points
 * charged with the goods delivered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "CenterFixture.h"
#include "CrashChild.h"
#include "center/ItemPurchase.h"
#include "center/PigletPurchase.h"
#include "engine/base/Random48.h"
#include "engine/storage/SettingsStore.h"
#include "farm/FoodShop.h"
#include "store/GameDb.h"
#include "store/PurchaseRecord.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

// A purchase, and the goods it delivers as the database holds them.
struct PurchaseCase {
  const char* name;
  int price;
  std::function<void()> buy;
  std::function<int()> goods;
};

int count(const char* sql) { return GameDb::readInt(sql, GameDb::noValues); }

std::vector<PurchaseCase> purchases() {
  return {
      {"piglet", 100,
       [] {
         eng::Random48 random;
         // Seeded inside the call, so every run of this case draws the same numbers.
         random.seed(1767000000);
         PigletPurchase(random).buy(PigletRank::C, 0);
       },
       [] { return count("SELECT COUNT(*) FROM pig_data"); }},
      {"item", 300, [] { ItemPurchase::buy(3, 0); }, [] { return count("SELECT COUNT(*) FROM item_data"); }},
      {"food", 80,
       [] {
         FoodShop::buy(4, 80, {160, 284});
       },
       [] { return count("SELECT COUNT(*) FROM food_data"); }},
  };
}

class PurchaseCrash : public CenterFixture, public testing::WithParamInterface<PurchaseCase> {
 protected:
  // What the next start sees: the settings read again and a purchase left finished.
  void restart() const {
    // The child did the writing, so this process reopens its stores before recover() works on what
    // was left.
    GameDb::close();
    eng::SettingsStore::shared().open(dir_ + "/data");
    PurchaseRecord::recover();
  }
};

TEST_P(PurchaseCrash, KilledAfterAnyWriteChargesIfAndOnlyIfDelivered) {
  const PurchaseCase& c = GetParam();
  const std::string folder = dir_ + "/data";
  const std::string saved = dir_ + "/saved";
  // Copied before the first purchase, so the points and goods read below stay the baseline for
  // every round.
  std::filesystem::copy(folder, saved, std::filesystem::copy_options::recursive);
  const int points = Settings::get(SettingsKeys::point_key);
  const int goods = c.goods();
  // With 0 the child runs to its end, and the result bounds the loop below.
  const int writes = runInCrashingChild(c.buy, 0);
  restart();
  ASSERT_EQ(c.goods(), goods + 1) << "the purchase itself failed";
  ASSERT_EQ(Settings::get(SettingsKeys::point_key), points - c.price);
  for (int n = 1; n <= writes; ++n) {
    restoreDataFolder(saved, folder);
    EXPECT_EQ(runInCrashingChild(c.buy, n), -1) << "write " << n;
    restart();
    const int delivered = c.goods() - goods;
    const int charged = points - Settings::get(SettingsKeys::point_key);
    EXPECT_EQ(charged, delivered * c.price) << c.name << ": killed after write " << n << " of " << writes;
    // Needed beside the check above: food delivered twice and charged 160 would pass as 2 * 80.
    EXPECT_LE(delivered, 1) << c.name << ": killed after write " << n;
  }
}

// Must share PurchaseCase's namespace, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Purchases, PurchaseCrash, testing::ValuesIn(purchases()),
                         [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

}  // namespace
