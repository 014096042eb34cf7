/*
 * Decides which breeds the hunts offer. The setup is read from the settings once and then passed
 * through unchanged. The challenge hunt and the pond differ in two rules, one turning a draw into
 * a rarity class and one listing the breeds for a class; both pairs go as function pointers into
 * the same loop, drawFive. That loop takes its numbers from the caller's generator in a fixed
 * order, so adding, dropping or moving a draw changes what a given sequence yields.
 */
#include "hunt/HuntDraw.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr int kNormalTicket = 1;
constexpr int kForest = 1;
constexpr int kPlain = 2;
constexpr int kWeights = 10;

bool bookComplete() {
  for (int page = 1; page <= HuntSetup::kBookPages; ++page)
    if (!Settings::get(SettingsKeys::page, page)) return false;
  return true;
}

// The classes both hunts share on a normal ticket.
int normalTicketClass(int r) {
  // Out of the 29 draws 0 to 28, one gives class 6, two give class 3, four give class 2 and the
  // other 22 give class 1.
  if (r == 9) return HuntDraw::kHuntOnlyClass;
  if (r == 10 || r == 11) return 3;
  if (r >= 25 && r <= 28) return 2;
  return 1;
}

}  // namespace

HuntSetup HuntSetup::fromStore() {
  HuntSetup setup;
  setup.area = Settings::get(SettingsKeys::area_key);
  setup.rareTicket = Settings::get(SettingsKeys::use_chiket) != kNormalTicket;
  setup.withGrazing = static_cast<int>(Util::getPigAllShipmentType(true).size()) >= kGrazingBreeds;
  setup.allPages = bookComplete();
  return setup;
}

// On a rare ticket class 3 is the floor. A complete picture book turns draws 6 and 7 into class 6
// as well, which makes three such draws out of 29 instead of one.
int HuntDraw::challengeClass(int r, const HuntSetup& setup) {
  if (!setup.rareTicket) return normalTicketClass(r);
  int rarity = 3;
  if (r == 9)
    rarity = kHuntOnlyClass;
  else if (r == 10)
    rarity = 5;
  else if (r == 6 || r == 7)
    rarity = setup.allPages ? kHuntOnlyClass : 3;
  else if (r >= 25 && r <= 28)
    rarity = 4;
  // Logged before the plain's adjustment below: draw 10 there without grazing breeds logs "rand:11
  // / rare:5" but returns 4.
  eng::log("rand:%d / rare:%d", r + 1, rarity);
  // Class 5 of the plain is mostly grazing breeds.
  if (!setup.withGrazing && setup.area == kPlain && rarity == 5) rarity = 4;
  return rarity;
}

int HuntDraw::pondClass(int r, const HuntSetup& setup) {
  if (!setup.rareTicket) return normalTicketClass(r);
  int rarity = 3;
  if (r == 9)
    rarity = kHuntOnlyClass;
  else if (r == 10)
    rarity = 5;
  else if (r >= 25 && r <= 28)
    rarity = 4;
  // The pond's own rare breeds wait for the grazing breeds.
  if (!setup.withGrazing && rarity == kHuntOnlyClass) rarity = 5;
  return rarity;
}

std::string HuntDraw::groundCode(const HuntSetup& setup) {
  return std::to_string(setup.area) + (setup.rareTicket ? "r" : "n");
}

std::vector<int> HuntDraw::challengeCandidates(int rarity, const HuntSetup& setup) {
  if (rarity == kHuntOnlyClass)
    return Util::getAboutHuntRarePigNo(groundCode(setup), setup.withGrazing, setup.allPages);
  return Util::getAboutSelectNo(rarity, setup.area == kForest, setup.withGrazing);
}

std::vector<int> HuntDraw::pondCandidates(int rarity, const HuntSetup& setup) {
  // The page condition is passed as false because complete pages change nothing at the pond;
  // pondClass does not look at them either.
  if (rarity == kHuntOnlyClass) return Util::getAboutHuntRarePigNo(groundCode(setup), setup.withGrazing, false);
  return Util::getAboutAllNo(rarity, setup.withGrazing);
}

int HuntDraw::firstLook(int breed) {
  const auto row = Util::getAbout(breed);
  if (!row) return 0;
  const auto looks = Util::split(row->no_young, '-');
  return looks.empty() ? 0 : Util::leadingInt(looks.front());
}

std::vector<HuntPiglet> HuntDraw::challengePiglets(eng::Random48& random, const HuntSetup& setup) {
  return drawFive(random, setup, &HuntDraw::challengeClass, &HuntDraw::challengeCandidates);
}

std::vector<HuntPiglet> HuntDraw::pondPiglets(eng::Random48& random, const HuntSetup& setup) {
  return drawFive(random, setup, &HuntDraw::pondClass, &HuntDraw::pondCandidates);
}

// Piglets are drawn independently, so the same breed can turn up twice in one hunt.
std::vector<HuntPiglet> HuntDraw::drawFive(eng::Random48& random, const HuntSetup& setup, ClassRule rarityOf,
                                           CandidateRule candidatesOf) {
  std::vector<HuntPiglet> piglets;
  for (int i = 0; i < kPiglets; ++i) {
    HuntPiglet piglet;
    piglet.rarity = rarityOf(random.pick(kRarityDraws), setup);
    piglet.weight = 1 + random.pick(kWeights);
    std::vector<int> candidates = candidatesOf(piglet.rarity, setup);
    if (candidates.empty()) {
      // Broken or foreign master data: offer a common breed rather than nothing.
      eng::log("no hunt breed of class %d on %s", piglet.rarity, groundCode(setup).c_str());
      // The piglet keeps the class it drew, so its stars and badge follow that class and not the
      // substitute breed.
      candidates = Util::getAboutAllNo(1, false);
    }
    // With both lists empty no breed is drawn and breed stays 0, which addPiglets takes as an
    // unused number.
    if (!candidates.empty()) {
      piglet.breed = candidates[static_cast<size_t>(random.pick(static_cast<int>(candidates.size())))];
      piglet.look = firstLook(piglet.breed);
    }
    if (setup.rareTicket)
      eng::log("pNo  %d", piglet.breed);
    else
      eng::log("pNo  %d / rare  %d", piglet.breed, piglet.rarity);
    piglets.push_back(piglet);
  }
  return piglets;
}
