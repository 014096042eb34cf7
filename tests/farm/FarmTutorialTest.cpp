// The farm tutorial's decisions: the steps a scene creation asks for, the droppings
// pause, what closing each step stores, and which event takes which pointer away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FarmFixture.h"
#include "engine/storage/SettingsStore.h"
#include "farm/FarmTutorial.h"
#include "store/SettingsKeys.h"

namespace {

using Pointer = FarmTutorial::Pointer;
using Event = FarmTutorial::PointerEvent;

// Only the step is set; the other fields keep Progress's defaults, so a case built on this alone
// has no side step marked done.
FarmTutorial::Progress atStep(int step) {
  FarmTutorial::Progress progress;
  progress.step = step;
  return progress;
}

// The progress, breed count and icon go into creationSteps; `steps` is the exact list expected
// back, empty when no step is due.
struct CreationCase {
  const char* name;
  FarmTutorial::Progress progress;
  int shippedBreeds;
  bool vaccineIcon;
  std::vector<int> steps;
};

// Takes its own copy and leaves step and shipmentDone as they came. A nonzero newFriend is what
// makes the cases below expect step 21.
FarmTutorial::Progress withDone(FarmTutorial::Progress progress, bool zukan, bool wakuchin, int newFriend = 0) {
  progress.zukanDone = zukan;
  progress.wakuchinDone = wakuchin;
  progress.newFriend = newFriend;
  return progress;
}

class CreationSteps : public testing::TestWithParam<CreationCase> {};

// Whole vectors are compared, so a missing, extra or reordered step fails.
TEST_P(CreationSteps, AreTriedInOrder) {
  const CreationCase& c = GetParam();
  EXPECT_EQ(FarmTutorial::creationSteps(c.progress, c.shippedBreeds, c.vaccineIcon), c.steps);
}

// The cases mix one main step with the side steps. At step 11 the picture book step 14 is due with
// exactly one breed shipped (two give nothing), 15 with the vaccine icon, 21 with a new friend.
// EverythingDueAtOnce meets all three and expects 14, 15, 21 in that order; FirstStartWithAVaccine
// shows that a side step follows the main one, 0 then 15.
INSTANTIATE_TEST_SUITE_P(
    Progress, CreationSteps,
    testing::Values(CreationCase{"FirstStart", atStep(0), 0, false, {0}},
                    CreationCase{"BackFromTheFirstPurchase", atStep(2), 0, false, {2}},
                    CreationCase{"BackFromTheFirstHunt", atStep(10), 0, false, {10}},
                    // The status popup and the meal show 3 and 4, not the creation.
                    // The game ended under a step that only shows while its popup is up.
                    CreationCase{"EndedUnderStepFive", atStep(5), 0, false, {5}},
                    CreationCase{"EndedUnderTheHuntsLastStep", atStep(9), 0, false, {9}},
                    CreationCase{"WaitingForAStatusPopup", atStep(3), 0, false, {}},
                    CreationCase{"WaitingForTheCenter", atStep(6), 0, false, {}},
                    CreationCase{"FirstBreedShipped", atStep(11), 1, false, {14}},
                    CreationCase{"TwoBreedsShipped", atStep(11), 2, false, {}},
                    CreationCase{"NothingShippedYet", atStep(11), 0, false, {}},
                    CreationCase{"PictureBookStepDone", withDone(atStep(11), true, false), 1, false, {}},
                    CreationCase{"VaccineOnTheFarm", atStep(11), 0, true, {15}},
                    CreationCase{"VaccineStepDone", withDone(atStep(11), false, true), 0, true, {}},
                    CreationCase{"EverythingDueAtOnce", withDone(atStep(11), false, false, 1), 1, true, {14, 15, 21}},
                    CreationCase{"FirstStartWithAVaccine", atStep(0), 0, true, {0, 15}},
                    CreationCase{"ANewFriend", withDone(atStep(22), true, true, 3), 0, false, {21}}),
    [](const auto& info) { return std::string(info.param.name); });

struct QuietCase {
  int step;
  bool shipmentDone;
  bool suppressed;
};

class DroppingsPause : public testing::TestWithParam<QuietCase> {};

// Two conditions must both hold for the pause: the step is at most 10 and no shipment is done.
// Step 3 with a shipment done therefore expects false.
TEST_P(DroppingsPause, LastsUntilStepTenOrTheFirstShipment) {
  FarmTutorial::Progress progress = atStep(GetParam().step);
  progress.shipmentDone = GetParam().shipmentDone;
  EXPECT_EQ(FarmTutorial::unchiSuppressed(progress), GetParam().suppressed);
}

// Steps 10 and 11 without a shipment pin the boundary. No name function is given, so gtest numbers
// these cases from 0.
INSTANTIATE_TEST_SUITE_P(Steps, DroppingsPause,
                         testing::Values(QuietCase{0, false, true}, QuietCase{10, false, true},
                                         QuietCase{11, false, false}, QuietCase{3, true, false},
                                         QuietCase{99, true, false}));

// What a closed step leaves in a fresh store. Settings start with "tutorial_step" 50
// and "friendEvent" unset, so a step that stores no progress leaves 50.
struct ClosingCase {
  // step and friendNo are the inputs to closing(); the fields after them are expectations.
  int step;
  int friendNo;
  Pointer pointer;
  int storedStep;
  const char* doneKey;  // the side step's flag set true, or ""
  int friendEvent;      // -1 unset, 0 false, 1 true
  int next;             // 0: nothing chained
  bool rebuild;
  bool flush;
};

// WithParamInterface adds only the parameter, since FarmFixture already supplies the testing::Test
// base; TestWithParam would bring a second one.
class ClosingStep : public FarmFixture, public testing::WithParamInterface<ClosingCase> {};

TEST_P(ClosingStep, StoresItsProgressAndLeavesItsPointer) {
  const ClosingCase& c = GetParam();
  Settings::set(SettingsKeys::tutorial_step, 50);
  // closing() returns the decision as a value and store() is handed it, so stored keys are read
  // from Settings below while pointer, next, rebuild and flush are read from the value.
  const FarmTutorial::Closing closing = FarmTutorial::closing(c.step, c.friendNo);
  FarmTutorial::store(closing);
  EXPECT_EQ(closing.pointer, c.pointer);
  EXPECT_EQ(Settings::get(SettingsKeys::tutorial_step), c.storedStep);
  // Checks all four flags, not just the expected one: closing step 11 must set unchi_tutorial and
  // leave the other three false.
  for (const BoolKey* flag : {&SettingsKeys::unchi_tutorial, &SettingsKeys::shipment_tutorial,
                              &SettingsKeys::zukan_tutorial, &SettingsKeys::wakuchin_tutorial})
    EXPECT_EQ(Settings::get(*flag), std::string(flag->name) == c.doneKey) << flag->name;
  // Presence is asked first because a bool has no third value for unset: step 20 must store false
  // (0), while step 10 without a friend must store nothing (-1).
  auto& store = eng::SettingsStore::shared();
  EXPECT_EQ(store.has(SettingsKeys::friendEvent.name) ? int{Settings::get(SettingsKeys::friendEvent)} : -1,
            c.friendEvent);
  // An absent next step reads as 0, so this table cannot express a chained step 0.
  EXPECT_EQ(closing.next.value_or(0), c.next);
  EXPECT_EQ(closing.rebuild, c.rebuild);
  EXPECT_EQ(closing.flush, c.flush);
}

// Steps 4, 5 and 9 chain to the very step they store, such as 4 storing 5 and going on to 5. Step
// 10 appears twice: friend 7 adds friendEvent true and a rebuild, and friend 0 gives neither.
INSTANTIATE_TEST_SUITE_P(
    Steps, ClosingStep,
    testing::Values(ClosingCase{0, 0, Pointer::MenuCenter, 1, "", -1, 0, false, true},
                    ClosingCase{2, 0, Pointer::None, 3, "", -1, 0, false, true},
                    ClosingCase{3, 0, Pointer::Food, 4, "", -1, 0, false, true},
                    ClosingCase{4, 0, Pointer::None, 5, "", -1, 5, false, true},
                    ClosingCase{5, 0, Pointer::None, 6, "", -1, 6, false, true},
                    // The ticket step leaves "tutorial_step" for the center to move on.
                    ClosingCase{6, 0, Pointer::MenuCenter, 50, "", -1, 0, false, false},
                    ClosingCase{9, 0, Pointer::None, 10, "", -1, 10, false, true},
                    ClosingCase{10, 0, Pointer::None, 11, "", -1, 0, false, true},
                    ClosingCase{10, 7, Pointer::None, 11, "", 1, 0, true, true},
                    ClosingCase{11, 0, Pointer::Droppings, 50, "unchi_tutorial", -1, 0, false, true},
                    ClosingCase{12, 0, Pointer::Pig, 50, "shipment_tutorial", -1, 0, false, true},
                    ClosingCase{14, 0, Pointer::MenuZukan, 50, "zukan_tutorial", -1, 0, false, true},
                    ClosingCase{15, 0, Pointer::Vaccine, 50, "wakuchin_tutorial", -1, 0, false, true},
                    ClosingCase{20, 0, Pointer::None, 50, "", 0, 0, false, true},
                    ClosingCase{21, 0, Pointer::None, 50, "", -1, 0, false, false}),
    [](const auto& info) {
      // gtest requires unique names within a suite, so the suffix separates Step10 from
      // Step10WithAFriend.
      return "Step" + std::to_string(info.param.step) + (info.param.friendNo != 0 ? "WithAFriend" : "");
    });

TEST(TutorialPointers, EachEventTakesAwayOnlyItsOwnPointers) {
  // A pointer missing from this list is never asked about, so a new one must be added here to be
  // covered.
  const std::vector<Pointer> all{Pointer::MenuCenter, Pointer::MenuZukan, Pointer::Food,
                                 Pointer::Droppings,  Pointer::Vaccine,   Pointer::Pig};
  // Keeps the order of `all`, which the expected lists must follow.
  const auto removed = [&all](Event event) {
    std::vector<Pointer> gone;
    for (const Pointer pointer : all)
      if (FarmTutorial::removes(event, pointer)) gone.push_back(pointer);
    return gone;
  };
  EXPECT_EQ(removed(Event::FoodPopupAnswered),
            (std::vector<Pointer>{Pointer::MenuCenter, Pointer::MenuZukan, Pointer::Food}));
  // Droppings and Vaccine go together on either event. Pig is in none of the expected lists, so
  // each of the three events must leave it.
  EXPECT_EQ(removed(Event::DroppingCleaned), (std::vector<Pointer>{Pointer::Droppings, Pointer::Vaccine}));
  EXPECT_EQ(removed(Event::VaccineTouched), (std::vector<Pointer>{Pointer::Droppings, Pointer::Vaccine}));
}

}  // namespace
