#pragma once

#include <string>
#include <vector>

// Fills a data folder through the game store the way a player's device holds it: the
// master tables of the shipped data files, shipped pigs and settings. The settings store
// and the writable folder of this process point at the folder afterwards.
class PreparedData {
 public:
  // `assets` holds the master data files.
  explicit PreparedData(const std::string& dataDir, const std::string& assets = HOG_RESOURCES_DIR);

  // 8 Japanese, anything else English.
  void importMasterData(int language) const;
  // One shipped pig per entry, of that breed, at that price.
  void shipped(const std::vector<int>& breeds, int price = 800);
  // `count` shipped pigs of breeds 1, 2, ... (each once, up to `count`).
  void shippedBreeds(int count);

  void setBool(const std::string& key, bool value) const;
  void setInt(const std::string& key, int value) const;

  // Each pig gets its own arrival second, counted on from this one, so its number can
  // be found again.
  static std::string arrivalText(int index);

 protected:
  // The arrival text of the next pig stored.
  std::string nextArrival() { return arrivalText(nextArrival_++); }

 private:
  int nextArrival_ = 0;
};
