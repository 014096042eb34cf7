#pragma once

#include <optional>
#include <vector>

#include "store/SettingsKeys.h"

// The farm's tutorial steps as plain rules: which steps a scene creation asks for,
// when pigs leave no droppings, what closing a step stores and which pointer it
// leaves, and which events take a pointer away. GameLayerTutorial.cpp shows them.
//
// Main sequence on the farm: 0 → pointer to the center; 2; 3 (after a status
// popup) → pointer to the food buttons; 4 (after a meal) → 5 → 6 (a hunting
// ticket) → pointer to the center; 10 → "tutorial_step" 11. Side steps 11
// (droppings), 12 (first grown pig), 14 (picture book) and 15 (vaccine) run once.
class FarmTutorial {
 public:
  static constexpr int kDroppingsStep = 11;
  static constexpr int kShipmentStep = 12;
  static constexpr int kZukanStep = 14;
  static constexpr int kVaccineStep = 15;
  static constexpr int kFriendStep = 21;
  static constexpr int kTicketStep = 6;
  static constexpr int kTicketsGiven = 1;

  // The stored progress.
  struct Progress {
    int step = 0;  // "tutorial_step": the next step of the main sequence
    bool unchiDone = false;
    bool shipmentDone = false;
    bool zukanDone = false;
    bool wakuchinDone = false;
    int newFriend = 0;
    int friendNo = 0;
    static Progress read();
  };

  enum class Pointer { None, MenuCenter, MenuZukan, Food, Droppings, Vaccine, Pig };
  enum class PointerEvent { FoodPopupAnswered, DroppingCleaned, VaccineTouched };

  // What closing a step does, in order: the pointer, the stores, then a step
  // shown at once or the scene built again.
  struct Closing {
    Pointer pointer = Pointer::None;
    std::optional<int> tutorialStep;    // the next main step to store
    const BoolKey* doneFlag = nullptr;  // a side step's flag to set
    std::optional<bool> friendEvent;    // "friendEvent" to store
    bool flush = true;
    std::optional<int> next;  // shown as soon as this one is gone
    bool rebuild = false;
  };

  // The steps a scene creation asks for, in order; the first one shown sets the
  // popup guard, so the others wait for a later creation. `shippedBreeds` counts the
  // breeds shipped with a price; `vaccineIconShown` is the vaccine on the farm.
  static std::vector<int> creationSteps(const Progress& progress, int shippedBreeds, bool vaccineIconShown);
  // Pigs leave no droppings, live or for the time away, early in the tutorial.
  static bool unchiSuppressed(const Progress& progress);
  static Pointer pointerAfter(int step);
  static bool removes(PointerEvent event, Pointer pointer);
  static Closing closing(int step, int friendNo);
  // Writes what `closing` stores (and flushes when it says so).
  static void store(const Closing& closing);

  // Step 6 shows the ticket it gives instead of its text.
  static const char* ticketText(bool japanese);
};
