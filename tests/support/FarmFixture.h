#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LogFolder.h"

#include "engine/base/Random48.h"
#include "farm/FarmConditions.h"
#include "store/PigRow.h"

// A fresh game database and settings store in a temp dir, and the device clock
// on virtual time, so every test sets the exact moment it runs at.
class FarmFixture : public ::testing::Test {
 public:
  // A breed row as the breed file would give it: Breed(7).meals(2).young("700").
  struct Breed {
    explicit Breed(int number) : pNo(number) {}
    Breed& eats(const std::string& list) { return eatable = list, *this; }
    Breed& mealHours(int hours) { return eatableTime = hours, *this; }
    Breed& meals(int count) { return food = count, *this; }
    Breed& grazing() { return isExer = 1, *this; }
    Breed& young(const std::string& looks) { return noYoung = looks, *this; }
    Breed& life(int hours) { return lifeSpan = hours, *this; }
    int pNo;
    std::string eatable;
    int eatableTime = 2;
    int food = 0;
    int isExer = 0;
    std::string noYoung = "700-701-702-703";
    int lifeSpan = 10;
  };
  // The farm inputs of a test.
  static FarmConditions farm(double growthMultiplier = 1.0, bool airConditioner = false) {
    FarmConditions c;
    c.growthMultiplier = growthMultiplier;
    c.airConditionerWorking = airConditioner;
    return c;
  }

 protected:
  void SetUp() override;
  void TearDown() override;

  static void addBreed(const Breed& breed);

  // Inserts a living pen pig arriving now and returns its number.
  static int addPig(int bType, int nType, int weight = 10);
  // Stores a history of meals, the last of them now.
  static void feed(int no, int weight, const std::string& history);
  static PigRow pig(int no);

  static void advanceHours(double hours);
  static void advanceSeconds(double seconds);
  std::string logText() const { return folder_->logText(); }

  // Everything the generator would give next, for checking how many draws a rule took.
  static eng::Random48 seeded(long seed);

  std::string dir_;

 private:
  std::optional<LogFolder> folder_;
};
