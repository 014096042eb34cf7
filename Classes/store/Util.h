#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "store/BreedRow.h"
#include "store/FoodKindRow.h"
#include "store/FoodRow.h"
#include "store/GuideRow.h"
#include "store/ItemKindRow.h"
#include "store/ItemRow.h"
#include "store/PigRow.h"
#include "store/UnchiRow.h"

// The game store: every operation on app_data.db, the master data import, and the
// time and text helpers. Util holds no state; every operation is static, so both
// `Util::getAbout(3)` and `Util util; util.getAbout(3)` work.
//
// Database rules shared by every operation:
// - every call goes through the game's one connection to app_data.db in the
//   writable directory (GameDb); every value is bound, never pasted into SQL;
// - each write is committed before the call returns, unless it runs inside a
//   GameDb::transaction (then with the rest of it); a killed process leaves the
//   file as before or after the commit, never between;
// - a missing file, a corrupt file or a failed statement gives the empty result
//   (empty list, nothing, 0) plus a log line; nothing throws.
// Writes that change a pig's sealed fields (breed, look, weight, food, alive,
// price) and the insertion of a pig also renew the tamper seal (TamperCheck).
class Util {
 public:
  // The engine's language code that selects the Japanese texts and files.
  static constexpr int kLanguageJapanese = 8;
  static bool isJapanese(int language) { return language == kLanguageJapanese; }

  static constexpr const char* kDatabaseFileName = "app_data.db";
  // The writable directory followed by "app_data.db".
  static std::string databasePath();

  // --- Setting up ---------------------------------------------------------
  // Runs one statement (DROP or CREATE). Logs "cannot make table" when it cannot
  // be prepared and "create table done!" when it completes; true when completed.
  static bool createTable(const std::string& sql);
  // Drops the four master tables and creates the eight tables if missing.
  static void init_app();
  // The start's look at the file: a file SQLite cannot read or that fails its check is
  // set aside as "app_data.db.broken" (logged) and a new one begun; missing tables are
  // created, and empty or missing master tables imported again in `language`. True when
  // something had to be mended.
  static bool checkDatabase(int language);

  // --- Pigs (pig_data) ----------------------------------------------------
  static void regData(const std::string& arrival, int bType, int nType, int age, int weight, int isAlive);
  // Number of the pig with exactly this arrival text (the highest if several); 0 if none.
  static int getPigNo(const std::string& arrival);
  // The first fourteen fields of the pig, or nothing when there is no such pig.
  static std::optional<PigRow> getPigData(int no);
  // alive false: shipped pigs, newest shipment first (kind ignored).
  // alive true: kind 0 pen, 1 grazing field, 5 both, ascending no; other kinds: empty.
  static std::vector<PigRow> getAllPigData(bool alive, int kind);
  // `weight` (the stored column, kg - 120): what the server settled the pig at, when
  // that differs from what it weighs; nothing keeps the column.
  static void shipmentPig(int no, int price, std::optional<int> weight = std::nullopt);
  static void changePigStatus(int no);
  static void changePigIsExer(int no);
  static void changePigPlace(int no, bool toField);
  static void eatPigFood(int no, int weight, const std::string& food);
  static void changePigWeight(int no, int weight);
  static void changePigAge(int no, int bType, int nType);
  // A grown pig's new weight (0: unchanged) and new breed and look, in one commit, so a
  // weight bonus that comes with the change is never counted twice.
  static bool growPig(int no, int weight, int bType, int nType);
  // The end of a meal: the food leaves the farm and the pig's meal is stored, in one commit.
  static bool storeMeal(int foodNo, int pigNo, int weight, const std::string& food);
  // A vaccination: the vaccine leaves the items and the pig is marked, in one commit.
  static bool vaccinatePig(int no, int vaccineItemNo);
  // all true: every shipped breed once, any order; false: breeds shipped with a
  // price other than 0, ascending.
  static std::vector<int> getPigAllShipmentType(bool all);
  static int getPigShipmentSum(int bType);
  static int getPigMaxPrice(int bType);

  // --- Breeds (pig_about) -------------------------------------------------
  // One split line of the breed file; a first field reading 0 inserts nothing.
  static void regAboutData(const std::vector<std::string>& fields);
  // The breed's first thirteen fields (pNo stays 0), or nothing.
  static std::optional<BreedRow> getAbout(int pNo);
  static std::vector<BreedRow> getAboutAllData();
  static std::vector<int> getAboutAllNoForCheck();
  static std::vector<int> getAboutAllNo(int rare, bool withGrazing);
  static std::vector<int> getAboutSelectNo(int rare, bool withFoodCondition, bool withGrazing);
  static std::vector<int> getAboutHuntRarePigNo(const std::string& place, bool withGrazing, bool withSpecials);

  // --- Food kinds, food, droppings, items, guide ----------------------------
  static void regFoodData(const std::vector<std::string>& fields);
  static void regItemData(const std::vector<std::string>& fields);
  static void regAboutGameData(const std::vector<std::string>& fields);
  static std::optional<FoodKindRow> getFoodAbout(int kind);
  // True when the food was stored.
  static bool regFoodPosiData(int type, int posX, int posY);
  static void updateFoodPosiData(int no, int posX, int posY);
  static void deleFoodPosiData(int no);
  static std::vector<FoodRow> getAllFoodPosiData();
  static void regUnchidData(int oya, int posX, int posY);
  static std::vector<UnchiRow> getAllUnchiData();
  static bool deleUnchiData(int no);
  // Item n is entry n-1.
  static std::vector<ItemKindRow> getItemAllAbout();
  static void regBuyItemData(int itemNo);
  static void changeBuyItemStatus(int itemNo, int isUse);
  static void deleteBuyItemData(int itemNo);
  static std::vector<ItemRow> getItemAllData();
  static std::vector<GuideRow> getGameAllAbout();

  // --- Master data files --------------------------------------------------
  enum class MasterFile { Breeds, FoodKinds, ItemKinds, Guide, Tutorial };
  // "pig_kinds.csv" or "pig_kinds_en.csv" and so on, by language.
  static std::string masterFileName(MasterFile file, int language);
  // Imports one CSV file of the language into its table (header line skipped);
  // logs "in japanese" or "in english". A missing file imports nothing.
  // Returns the number of lines handed to the registration.
  static int importMasterFile(MasterFile file, int language);
  // What a first start or a data-version change does: init_app, then breeds,
  // food kinds, item kinds and the guide.
  static void rebuildMasterData(int language);
  // Tutorial text number `index` (line index, from 0, unchanged), or "".
  static std::string getTutorialText(int index, int language);

  // --- Time ---------------------------------------------------------------
  // Date-time texts are "%04d-%02d-%02d %02d:%02d:%02d"; local unless "Gmt".
  // The clock is the device clock (eng::DeviceClock), in whole seconds.
  static std::string nowDateStr();
  static std::string nowGmtDateStr();
  static std::string beforeDateStr(int hours);
  static std::string beforeGmtDateStr(double seconds);
  // Seconds from the local text to now; positive when the text lies in the past.
  static double pastTimeCheck(const std::string& dateText);
  static double pastGmtTimeCheck(const std::string& gmtText);
  // The text's time minus (now in UTC minus `seconds`).
  static double pastGmtTimeAdjustCheck(const std::string& gmtText, double seconds);
  // Formats an epoch second in local time or UTC.
  static std::string formatDate(std::time_t when, bool utc);
  // Reads a date-time text as a wall-clock reading of the local zone; a text that is
  // not one reads as the epoch (0).
  static std::time_t parseLocalDate(const std::string& dateText);

  // --- Text ---------------------------------------------------------------
  // Characters by their UTF-8 lead bytes; a leading byte-order mark is not counted.
  static int strlen_utf8(const std::string& text);
  // Fields between delimiters; no field after a final delimiter; "" gives none.
  static std::vector<std::string> split(const std::string& text, char delimiter);
  static std::string removeCR(const std::string& text);
  // The number at the start of a field: blanks skipped, optional sign, digits;
  // 0 without digits; clamped to the int range.
  static int leadingInt(const std::string& text);
};
