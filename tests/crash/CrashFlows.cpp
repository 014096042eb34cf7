#include "CrashFlow.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ClockTexts.h"
#include "LoopbackServer.h"
#include "PreparedData.h"
#include "StageRun.h"
#include "center/PigletShop.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "farm/FarmItems.h"
#include "server/OwnerToken.h"
#include "store/GameDb.h"
#include "store/OwnerCopy.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr const char* kStart = "wait 4\n";
constexpr const char* kToCenter = "wait 4\npress menu_1_1.png\nwait 0.5\n";
constexpr const char* kToPiglets = "wait 4\npress menu_1_1.png\nwait 0.5\npress titlebar01_1.png\nwait 0.7\n";
constexpr const char* kToShop = "wait 4\npress menu_1_1.png\nwait 0.5\npress titlebar02_1.png\nwait 0.7\n";
constexpr const char* kTicketPage = "press arrow2_1.png\nwait 0.1\npress arrow2_1.png\nwait 0.1\n";
constexpr const char* kBuyAsked = "press popup_button_yes.png\nwait 1.5\n";
constexpr const char* kToHuntMap =
    "wait 4\npress menu_1_1.png\nwait 0.5\npress titlebar01_1.png\nwait 0.7\npress menubar04_1.png\nwait 0.2\n";
// The flags of the plain, the pond and the practice field on the tall screen.
constexpr const char* kPlainFlag = "tap 235 350\nwait 0.1\n";
constexpr const char* kPondFlag = "tap 83 188\nwait 0.1\n";
constexpr const char* kPracticeFlag = "tap 240 185\nwait 0.1\n";
// The pig onto the truck, yes, and the shipment scene until the points are credited.
constexpr const char* kShipPig = "drag-picture pig001_ 250 430 0.3\nwait 0.3\npress popup_button_yes.png\nwait 12\n";

long long points() { return Settings::get(SettingsKeys::point_key); }
long long rows(const char* table) {
  return GameDb::readInt((std::string("SELECT COUNT(*) FROM ") + table).c_str(), GameDb::noValues);
}
long long mealsEaten() {
  long long meals = 0;
  for (const PigRow& pig : Util::getAllPigData(true, 5))
    if (!pig.food.empty()) meals += static_cast<long long>(Util::split(pig.food, ' ').size());
  return meals;
}

// 0 when a master table is not whole, else 1 for Japanese and 2 for English names.
long long masterTables() {
  if (rows("pig_about") != 82 || rows("food_about") != 8 || rows("item_about") != 12 || rows("game_about") != 10)
    return 0;
  const std::string name = Util::getAbout(1).value_or(BreedRow{}).name;
  return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ? 2 : 1;
}

// A registered owner whose "owner_token" file was emptied; `keepCopy`: the game's copy
// of the key survives, else nothing proves the owner any more.
nlohmann::json withEmptiedTokenFile(PreparedData& data, bool keepCopy) {
  data.importMasterData(1);
  const std::string folder = eng::FileUtils::shared().getWritablePath();
  std::ofstream(folder + "device_id") << "1b4e28ba-2fa1-41d2-883f-0016d3ca67c6\n";
  if (keepCopy) OwnerCopy::forThisDevice().store({42, "c0ffee"});
  std::ofstream(folder + OwnerToken::kFileName, std::ios::trunc).flush();
  // Past the beginner days, so a login bonus (the server's flows run on the real clock)
  // brings a ticket but no points.
  return {{"point_key", 2480}, {"login_count", 20}};
}

// 1 once the device holds a whole key of its own: restored for owner 42, or a new owner's.
long long wholeKey(bool sameOwner) {
  const OwnerToken::Found file = OwnerToken::read();
  const int owner = Settings::get(SettingsKeys::ownerNo);
  const bool whole = file.state == OwnerToken::State::Sound && file.key.ownerNo == owner &&
                     OwnerCopy::forThisDevice().read() == file.key;
  return whole && (owner == 42) == sameOwner ? 1 : 0;
}

// A farm for the center's flows: every rank open, room for pigs, 3000 points.
nlohmann::json openCenter(PreparedData& data) {
  data.importMasterData(1);
  data.shippedBreeds(20);
  return {{"point_key", 3000}};
}

long long livePigs() { return static_cast<long long>(Util::getAllPigData(true, 5).size()); }

long long tickets() { return Settings::get(SettingsKeys::nomal_chiket) + Settings::get(SettingsKeys::rare_chiket); }

// A farm with one pig and the master tables, at the stage's clock; its settings on top.
nlohmann::json onePigFarm(PreparedData& data) {
  data.importMasterData(1);
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(StageRun::kClock)));
  Util::regData(PreparedData::arrivalText(0), 1, 700, 0, 5, 1);
  return {{"point_key", 3000}, {"login_time", StageRun::kClock}};
}

constexpr const char* kRegistration = "wait 0.5\ntype Hana\npress popup_button_ok.png\nwait 4\n";

// A flow of a player registered on the reference server.
CrashFlow registeredFlow(const char* name, std::string lead, std::string steps, std::function<Ledger()> ledger) {
  CrashFlow flow{name, true, nullptr, std::move(lead), std::move(steps), kStart, std::move(ledger)};
  flow.registration = kRegistration;
  return flow;
}

// The owner name the server keeps for the stored owner number.
std::string serverName(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  std::string name = "(no owner)";
  if (sqlite3_prepare_v2(db, "SELECT name FROM owners WHERE owner_no = ?", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_int(statement, 1, Settings::get(SettingsKeys::ownerNo));
    if (sqlite3_step(statement) == SQLITE_ROW) name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  return name;
}

CrashFlow nameChange() {
  CrashFlow flow = registeredFlow(
      "name_change", std::string(kStart) + "press menu_4_1.png\nwait 0.5\npress titlebar09_1.png\nwait 0.6\n",
      "type Hanako\npress popup_button_ok.png\nwait 1\n", [] {
        return Ledger{points(), Settings::get(SettingsKeys::owner) == "Hanako" ? 1 : 0};
      });
  flow.serverAgrees = [](sqlite3* db) {
    const std::string onServer = serverName(db);
    const std::string stored = Settings::get(SettingsKeys::owner);
    return onServer == stored ? std::string() : "the game calls the owner " + stored + ", the server " + onServer;
  };
  return flow;
}

// Three rare tickets from the operators. The restart is the next day, when the start asks
// for gifts again: the one received must not come twice. (Only the rare tickets count:
// that day's login bonus brings points and a normal ticket.)
CrashFlow gift() {
  CrashFlow flow = registeredFlow("gift", "", kStart, [] {
    return Ledger{0, Settings::get(SettingsKeys::rare_chiket)};
  });
  flow.seed = [](const LoopbackServer& server, int owner) {
    server.admin({"gift", "send", "--owner", std::to_string(owner), "--kind", "rare", "--amount", "3", "--message",
                  "Sorry/for the wait"});
  };
  flow.restartDays = 1;
  return flow;
}

CrashFlow withAnswers(CrashFlow flow, nlohmann::json answers) {
  flow.answers = std::move(answers);
  return flow;
}

// Purchases the platform's stand-in store has charged, from its book in the data folder.
long long storeCharged() {
  const std::string book =
      (std::filesystem::path(eng::FileUtils::shared().getWritablePath()) / "store_ledger.json").string();
  const auto parsed = nlohmann::json::parse(eng::FileUtils::readWholeFile(book).value_or("{}"), nullptr, false);
  return parsed.is_object() ? parsed.value("charged", 0LL) : -1;
}

// One adult Pink Pig of 146 kg, grown enough to ship at the stage's clock, on the farm of
// a player the driver then registers.
nlohmann::json grownPig(PreparedData& data) {
  data.importMasterData(1);
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(StageRun::kClock)));
  Util::regData(localAfter(StageRun::kClock, -3.5 * 3600), 1, 1, 0, 26, 1);
  return {{"ownerNo", 0}};
}

std::vector<PigRow> shippedPigs() { return Util::getAllPigData(false, 5); }

// A pig the game holds as shipped is one row on the server, at the price the game paid
// and credited.
std::string shipmentAgrees(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  long long rows = -1;
  long long price = -1;
  if (sqlite3_prepare_v2(db, "SELECT COUNT(*), COALESCE(MAX(price), 0) FROM shipments", -1, &statement, nullptr) ==
          SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    rows = sqlite3_column_int64(statement, 0);
    price = sqlite3_column_int64(statement, 1);
  }
  sqlite3_finalize(statement);
  const std::vector<PigRow> shipped = shippedPigs();
  if (rows < 0) return "the server's shipments cannot be read";
  if (rows > 1) return std::to_string(rows) + " shipments on the server for one pig";
  if (shipped.empty()) return "";  // never acknowledged: the next report gets the first answer
  if (rows == 0) return "the game shipped a pig the server never took";
  if (shipped[0].price != price || points() != SettingsKeys::kStartingPoints + price)
    return "the server settled " + std::to_string(price) + " pt, the game stored " + std::to_string(shipped[0].price) +
           " pt and holds " + std::to_string(points()) + " points";
  return "";
}

// Shipped after a kill at any write, or after the report's answer was lost; the restart
// ships the pig again if it is still on the farm.
CrashFlow shipment() {
  CrashFlow flow = registeredFlow("shipment", kStart, kShipPig, [] {
    return Ledger{points(), static_cast<long long>(shippedPigs().size())};
  });
  flow.prepare = grownPig;
  flow.restart = std::string(kStart) + kShipPig;
  flow.lostAnswer = "pig/bye.php";
  flow.serverAgrees = shipmentAgrees;
  return flow;
}

CrashFlow pigletFlow(const char* name, const char* button) {
  return {name, false, openCenter, kToPiglets, std::string("press ") + button + "\nwait 0.2\n" + kBuyAsked, kStart, [] {
            return Ledger{points(), static_cast<long long>(Util::getAllPigData(true, 5).size())};
          }};
}

}  // namespace

const std::vector<CrashFlow>& crashFlows() {
  static const std::vector<CrashFlow> flows = {
      {"first_start", true, nullptr, "", "wait 0.5\ntype Hana\npress popup_button_ok.png\nwait 4\n",
       "wait 0.5\ntype Hana\npress popup_button_ok.png\nwait 4\n",
       [] {
         return Ledger{points(), Settings::get(SettingsKeys::ownerNo) != 0 ? 1 : 0};
       }},
      {"language_switch", false,
       [](PreparedData& data) {
         data.importMasterData(8);  // stored in Japanese, the device now English
         return nlohmann::json{{"countryNo", 1}};
       },
       "", kStart, kStart,
       [] {
         return Ledger{points(), masterTables()};
       }},
      pigletFlow("piglet_rank_c", "menubar03_1.png"),
      pigletFlow("piglet_rank_b", "menubar02_1.png"),
      pigletFlow("piglet_rank_a", "menubar01_1.png"),
      {"item", false, openCenter, kToShop,
       std::string("tap 220 187\nwait 0.1\n") + kBuyAsked,  // slot 4: the air conditioner
       kStart,
       [] {
         return Ledger{points(), rows("item_data")};
       }},
      {"ticket", false, openCenter, std::string(kToShop) + kTicketPage,
       std::string("tap 100 292\nwait 0.1\n") + kBuyAsked, kStart,
       [] {
         return Ledger{points(), Settings::get(SettingsKeys::nomal_chiket)};
       }},
      {"food", false,
       [](PreparedData& data) {
         data.importMasterData(1);
         Util::regData(PreparedData::arrivalText(0), 1, 700, 0, 5, 1);
         return nlohmann::json{{"point_key", 3000}};
       },
       kStart,
       "press ficon_01_1.png\nwait 0.1\npress popup_button_yes.png\nwait 0.6\n"
       "drag 160 284 160 200 1\nwait 9\n",
       kStart,
       [] {
         return Ledger{points(), rows("food_data") + mealsEaten()};
       }},
      {"login_bonus", false,
       [](PreparedData& data) {
         nlohmann::json settings = onePigFarm(data);
         settings["login_time"] = "2026-05-09 12:00:00";  // yesterday: day 1, a beginner
         settings["login_count"] = 0;
         return settings;
       },
       "", kStart, kStart,
       [] {
         return Ledger{points(), tickets() * 100 + Settings::get(SettingsKeys::login_count)};
       }},
      {"newspaper_bonus", false,
       [](PreparedData& data) {
         nlohmann::json settings = onePigFarm(data);
         settings["readPaper_time"] = StageRun::kClock;
         settings["ranker_rank"] = 2;
         settings["getter_rank"] = 1;
         return settings;
       },
       "", kStart, kStart,
       [] {
         return Ledger{points(), tickets()};
       }},
      {"picture_book_page", false,
       openCenter,  // breeds 1 to 20 shipped: pages 1 to 3 whole
       kStart, "press menu_3_1.png\nwait 0.5\n", kStart + std::string("press menu_3_1.png\nwait 0.5\n"),
       [] {
         return Ledger{points(), tickets()};
       }},
      {"cleaning", false,
       [](PreparedData& data) {
         nlohmann::json settings = onePigFarm(data);
         const int pig = Util::getPigNo(PreparedData::arrivalText(0));
         Util::regUnchidData(pig, 120, 250);
         Util::regUnchidData(pig, 200, 220);
         Util::regBuyItemData(FarmItems::kCleaningPig);
         Util::changeBuyItemStatus(FarmItems::kCleaningPig, 1);
         return settings;
       },
       "", std::string(kStart) + "wait 6\n", std::string(kStart) + "wait 6\n",
       [] {
         return Ledger{points(), rows("unchi_data")};
       }},
      {"vaccinating", false,
       [](PreparedData& data) {
         nlohmann::json settings = onePigFarm(data);
         Util::regBuyItemData(FarmItems::kVaccine);
         Util::changeBuyItemStatus(FarmItems::kVaccine, 1);
         return settings;
       },
       kStart, "drag-onto itemicon01 pig 0.3\nwait 0.5\npress popup_button_yes.png\nwait 2\n", kStart,
       [] {
         long long vaccinated = 0;
         for (const PigRow& pig : Util::getAllPigData(true, 5)) vaccinated += pig.status == 1 ? 1 : 0;
         return Ledger{points(), vaccinated * 10 + rows("item_data")};
       }},
      {"challenge_catch", false,
       [](PreparedData& data) {
         nlohmann::json settings = openCenter(data);
         settings["nomal_chiket"] = 1;
         return settings;
       },
       std::string(kToHuntMap) + kPlainFlag + "press ticket1.png\nwait 0.1\npress popup_button_yes.png\nwait 0.6\n",
       "tilt 0 0 -0.5\nwait-over scope pig 20\npress shoot_1.png\nwait 3.1\npress popup_button_yes.png\nwait 0.1\n"
       "press popup_button_close.png\nwait 0.5\n",
       kStart,
       [] {
         return Ledger{points(), livePigs()};
       }},
      {"pond_catch", false,
       [](PreparedData& data) {
         nlohmann::json settings = openCenter(data);
         settings["nomal_chiket"] = 1;
         return settings;
       },
       std::string(kToHuntMap) + kPondFlag +
           "press ticket1.png\nwait 0.1\npress popup_button_yes.png\nwait 0.6\n"
           "press popup_button_ok.png\nwait 1\n",
       // Into the tub, taken, then one long stroke held across the piglet in the tub.
       "drag-onto pig washttub 0.3\nwait 0.1\npress popup_button_yes.png\nwait 0.1\npress popup_button_ok.png\n"
       "wait 0.1\ndown 148 174\nmove 172 174\nwait 0.8\nup 172 174\nwait 5.5\npress popup_button_ok.png\nwait 0.5\n",
       kStart,
       [] {
         return Ledger{points(), livePigs()};
       }},
      withAnswers({"practice_prizes", false,
                   [](PreparedData& data) {
                     nlohmann::json settings = openCenter(data);
                     settings["recordHuntCount"] = 15;  // the prize of 10 not yet taken
                     return settings;
                   },
                   std::string(kToHuntMap) + kPracticeFlag +
                       "press popup_button_yes.png\nwait 0.6\npress popup_button_ok.png\nwait 0.6\n",
                   // Three time-outs, stop; the ranking's close hands out the prize, the next one leaves.
                   "wait 40\npress popup_button_no.png\nwait 1.5\npress popup_button_close.png\nwait 0.6\n"
                   "press popup_button_close.png\nwait 0.1\npress popup_button_close.png\nwait 0.6\n",
                   kStart,
                   [] {
                     return Ledger{points(), tickets()};
                   }},
                  {{"pig/hunt_ranking.php", {{"status", 200}, {"body", "1,42,25,Taro,1"}}}}),
      nameChange(),
      gift(),
      {"point_pack", false, openCenter, std::string(kToCenter) + "press titlebar10_1.png\nwait 0.7\n",
       "press menubar08_1.png\nwait 0.1\npurchase-success 60000pt\nwait 0.5\n", kStart,
       [] {
         return Ledger{points(), storeCharged()};
       }},
      shipment(),
      {"owner_key_restored", false, [](PreparedData& data) { return withEmptiedTokenFile(data, true); }, "", kStart,
       kStart,
       [] {
         return Ledger{points(), wholeKey(true)};
       }},
      {"owner_registered_again", true, [](PreparedData& data) { return withEmptiedTokenFile(data, false); }, "",
       "wait 1\npress popup_button_ok.png\nwait 0.3\ntype Hana\npress popup_button_ok.png\nwait 4\n",
       "wait 1\npress popup_button_ok.png\nwait 0.3\ntype Hana\npress popup_button_ok.png\nwait 4\n",
       [] {
         return Ledger{points(), wholeKey(false)};
       }},
  };
  return flows;
}
