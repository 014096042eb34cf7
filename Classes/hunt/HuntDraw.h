#pragma once

#include <string>
#include <vector>

namespace eng {
class Random48;
}

// What the hunting map handed over and what the player's history unlocks; read once
// when a hunt scene is built.
struct HuntSetup {
  int area = 1;              // 1 forest, 2 plain, 3 pond
  bool rareTicket = false;   // "use_chiket" other than 1
  bool withGrazing = false;  // 20 or more breeds shipped
  bool allPages = false;     // every picture-book page complete

  // From "area_key", "use_chiket", "page_1".."page_14" and the shipped breeds.
  static HuntSetup fromStore();
  static constexpr int kGrazingBreeds = 20;
  static constexpr int kBookPages = 14;
};

// One piglet offered by a hunt.
struct HuntPiglet {
  int rarity = 0;
  int breed = 0;  // 0: nothing could be drawn
  int look = 0;   // the first young look of the breed
  int weight = 0;
};

// Which breeds a hunt offers: the rarity class from one draw, the candidate list by
// ground, class and food condition, then the breed and weight.
class HuntDraw {
 public:
  static constexpr int kPiglets = 5;
  static constexpr int kRarityDraws = 29;
  static constexpr int kHuntOnlyClass = 6;

  // The forest and the plain.
  static int challengeClass(int r, const HuntSetup& setup);
  // The pond.
  static int pondClass(int r, const HuntSetup& setup);
  // "1n" .. "3r".
  static std::string groundCode(const HuntSetup& setup);

  static std::vector<int> challengeCandidates(int rarity, const HuntSetup& setup);
  static std::vector<int> pondCandidates(int rarity, const HuntSetup& setup);

  // Five piglets, each drawn as rarity, weight, breed, in that order.
  static std::vector<HuntPiglet> challengePiglets(eng::Random48& random, const HuntSetup& setup);
  static std::vector<HuntPiglet> pondPiglets(eng::Random48& random, const HuntSetup& setup);

  // The breed's first young look ("712-713-..." gives 712); 0 for an unknown breed.
  static int firstLook(int breed);

 private:
  using ClassRule = int (*)(int, const HuntSetup&);
  using CandidateRule = std::vector<int> (*)(int, const HuntSetup&);
  static std::vector<HuntPiglet> drawFive(eng::Random48& random, const HuntSetup& setup, ClassRule rarityOf,
                                          CandidateRule candidatesOf);
};
