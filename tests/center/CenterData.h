#pragma once

#include <string>
#include <vector>

// Fills a data folder through the game store the way a player's device holds it: the
// master tables, living and shipped pigs, bought items and the points. The settings
// store and the writable folder of this process point at the folder afterwards.
class CenterData {
 public:
  // `assets` holds the master data files.
  CenterData(const std::string& dataDir, const std::string& assets = HOG_RESOURCES_DIR);

  // 8 Japanese, anything else English.
  void importMasterData(int language) const;
  // Piglets of breed 1 in the pen.
  void livingPigs(int count);
  // One shipped pig per entry, of that breed.
  void shippedPigs(const std::vector<int>& breeds);
  // `count` shipped pigs of breeds 1, 2, ... (each once, up to `count`).
  void shippedBreeds(int count);
  void item(int itemNo, int isUse) const;
  void points(int points) const;
  void setInt(const std::string& key, int value) const;

  // Each pig gets its own arrival second, counted back from this one.
  static std::string arrivalText(int index);

 private:
  std::string dir_;
  int nextArrival_ = 0;
};
