#pragma once

#include <string>
#include <vector>

// Fills a data folder through the game store as a player's device holds it: the master
// tables of the shipped data files and shipped pigs. The settings store and the writable
// folder of this process point at the folder afterwards.
class ZukanData {
 public:
  explicit ZukanData(const std::string& dataDir);

  // 8 Japanese, anything else English.
  void importMasterData(int language) const;
  // One shipped pig per entry, of that breed, at that price.
  void shipped(const std::vector<int>& breeds, int price = 800);
  // A pig still on the farm.
  void living(int breed);
  // Every breed of a page (1 to 14; the last page's two pigs) shipped once.
  void shippedPage(int page);

  void setBool(const std::string& key, bool value) const;
  void setInt(const std::string& key, int value) const;

 private:
  std::string dir_;
  int nextArrival_ = 0;
};
