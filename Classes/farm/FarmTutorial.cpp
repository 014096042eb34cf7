/*
 * Decides the tutorial's flow as plain rules, apart from the scene. Stored settings are read into
 * a Progress, from which the steps due at creation are chosen. Closing a step yields a Closing
 * record of pointer, values to store and follow-up, and a separate call writes that record back.
 * The rules in between work only on their arguments.
 */
#include "farm/FarmTutorial.h"

namespace {
// The last main step shown before the first hunts; past it pigs may leave droppings.
constexpr int kLastQuietStep = 10;
constexpr int kFriendCheckStep = 10;
constexpr int kFriendEndStep = 20;
// Steps that are only ever due while their popup shows: a farm built at one of them
// means the game ended under the popup, so it shows again.
constexpr int kChainedStep = 5;
constexpr int kHuntEndStep = 9;

bool shownAtCreation(int step) {
  return step == 0 || step == 2 || step == kChainedStep || step == kHuntEndStep || step == 10;
}
}  // namespace

FarmTutorial::Progress FarmTutorial::Progress::read() {
  Progress progress;
  progress.step = Settings::get(SettingsKeys::tutorial_step);
  progress.unchiDone = Settings::get(SettingsKeys::unchi_tutorial);
  progress.shipmentDone = Settings::get(SettingsKeys::shipment_tutorial);
  progress.zukanDone = Settings::get(SettingsKeys::zukan_tutorial);
  progress.wakuchinDone = Settings::get(SettingsKeys::wakuchin_tutorial);
  progress.newFriend = Settings::get(SettingsKeys::new_friend);
  progress.friendNo = Settings::get(SettingsKeys::friend_no);
  return progress;
}

std::vector<int> FarmTutorial::creationSteps(const Progress& progress, int shippedBreeds, bool vaccineIconShown) {
  std::vector<int> steps;
  // A due main step takes precedence over the picture book step; the vaccine and friend steps are
  // added independently of both.
  if (shownAtCreation(progress.step)) {
    steps.push_back(progress.step);
  } else if (progress.step == kDroppingsStep && !progress.zukanDone && shippedBreeds == 1) {
    steps.push_back(kZukanStep);
  }
  if (!progress.wakuchinDone && vaccineIconShown) steps.push_back(kVaccineStep);
  if (progress.newFriend > 0) steps.push_back(kFriendStep);
  return steps;
}

bool FarmTutorial::unchiSuppressed(const Progress& progress) {
  // Both conditions must hold: at step 10 droppings are suppressed until the shipping step is
  // done, at step 11 they no longer are.
  return progress.step <= kLastQuietStep && !progress.shipmentDone;
}

FarmTutorial::Pointer FarmTutorial::pointerAfter(int step) {
  switch (step) {
    case 0:
    case kTicketStep: return Pointer::MenuCenter;
    case 3: return Pointer::Food;
    case kDroppingsStep: return Pointer::Droppings;
    case kShipmentStep: return Pointer::Pig;
    case kZukanStep: return Pointer::MenuZukan;
    case kVaccineStep: return Pointer::Vaccine;
    default: return Pointer::None;
  }
}

// The two groups do not overlap, so answering the food popup leaves a droppings or vaccine pointer
// up. No event here takes the Pig pointer away.
bool FarmTutorial::removes(PointerEvent event, Pointer pointer) {
  switch (event) {
    case PointerEvent::FoodPopupAnswered:
      return pointer == Pointer::MenuCenter || pointer == Pointer::MenuZukan || pointer == Pointer::Food;
    case PointerEvent::DroppingCleaned:
    case PointerEvent::VaccineTouched: return pointer == Pointer::Droppings || pointer == Pointer::Vaccine;
  }
  return false;
}

FarmTutorial::Closing FarmTutorial::closing(int step, int friendNo) {
  Closing closing;
  closing.pointer = pointerAfter(step);
  switch (step) {
    case kDroppingsStep: closing.doneFlag = &SettingsKeys::unchi_tutorial; break;
    case kShipmentStep: closing.doneFlag = &SettingsKeys::shipment_tutorial; break;
    case kZukanStep: closing.doneFlag = &SettingsKeys::zukan_tutorial; break;
    case kVaccineStep: closing.doneFlag = &SettingsKeys::wakuchin_tutorial; break;
    case kFriendEndStep: closing.friendEvent = false; break;
    // No value is set to store for these two, so with the flush off store() does nothing.
    case kTicketStep:
    case kFriendStep:
      // The ticket step's progress is the center's to store.
      closing.flush = false;
      break;
    // Main steps store their successor, so closing 2 stores 3. A new side step needs its own case,
    // or its number plus one would overwrite the main progress.
    default: closing.tutorialStep = step + 1;
  }
  // Adds to the default case: step 10 still stores 11, and a nonzero friendNo also raises the
  // friend event and rebuilds the scene.
  if (step == kFriendCheckStep && friendNo != 0) {
    closing.friendEvent = true;
    closing.rebuild = true;
  }
  // 9 is the tutorial hunt's last step, shown here only when the hunt ended without it.
  if (step == 4 || step == 5 || step == kHuntEndStep) closing.next = step + 1;
  return closing;
}

void FarmTutorial::store(const Closing& closing) {
  if (closing.tutorialStep) Settings::set(SettingsKeys::tutorial_step, *closing.tutorialStep);
  if (closing.doneFlag != nullptr) Settings::set(*closing.doneFlag, true);
  // Tests that a value is present, not that it is true, so the false from step 20 is written too.
  if (closing.friendEvent) Settings::set(SettingsKeys::friendEvent, *closing.friendEvent);
  if (closing.flush) eng::SettingsStore::shared().flush();
}

const char* FarmTutorial::ticketText(bool japanese) {
  return japanese ? "ノーマルハントチケット × 1\n\nGETしました！" : "You received\nNormal Hunting Ticket x 1!";
}
