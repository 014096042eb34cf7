#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"

// A data directory for one farm run of the game binary: app_data.db made through
// Util (tables, master data from the packaged files, then the test's rows) and a
// settings file for a registered owner. Dates are local texts in the stage's zone.
class FarmData {
 public:
  // The moment the stage's clock starts at, and the owner's language ("en").
  static constexpr const char* kClock = "2026-05-10 12:00:00";

  FarmData();
  ~FarmData();
  FarmData(const FarmData&) = delete;
  FarmData& operator=(const FarmData&) = delete;

  std::string dir() const { return dir_.str(); }
  std::string dbPath() const;

  // A living pen pig; returns its number. `lastEat` empty: never fed.
  int pig(int bType, int nType, const std::string& arrival = kClock, const std::string& lastEat = "");
  // Moves a living pig to the grazing field (place 1, in since now).
  void toField(int no);
  // A pig of the breed shipped for `price` points; returns its number.
  int shippedPig(int bType, int price);
  // A dropping left by pig `oya`, dated `date`.
  void unchi(int oya, int x, int y, const std::string& date = kClock);
  void food(int kind, int x, int y);
  void item(int itemNo);

  // The settings file: a registered owner whose last login was `loginTime`,
  // with `extra` on top.
  void settings(const std::string& loginTime, const nlohmann::json& extra = nlohmann::json::object()) const;

  // The date-time text `seconds` after kClock (negative: before).
  static std::string clockPlus(double seconds);

  // One integer of a query on the run's database.
  int scalar(const std::string& sql) const;

 private:
  void openStore() const;

  TempDir dir_;
};
