#pragma once

#include <memory>
#include <vector>

namespace eng {
class Menu;
class ModalLayer;
}  // namespace eng

// The farm's popups as kinds of its modal layer, and the rules between them: a popup
// that stops the next one (an error, the status popup, a bonus, a notice, the
// newspaper, a tutorial step, the discard question) opens only over the ones that
// never did (buying food, the shipping and vaccinating dialogs); the exit question
// opens over anything. Every one rests the food buttons but the newspaper, under
// which they have always stayed on; a tutorial step rests the menu bar too. The menu
// bar keeps working under all but an error, the exit question and a tutorial step.
class FarmModals {
 public:
  static constexpr const char* kStatus = "status";
  static constexpr const char* kShipping = "shipping";
  static constexpr const char* kVaccinating = "vaccinating";
  static constexpr const char* kFood = "food";
  static constexpr const char* kDiscard = "discard";
  static constexpr const char* kBonus = "bonus";
  static constexpr const char* kNewspaper = "newspaper";
  static constexpr const char* kNotice = "notice";
  static constexpr const char* kTutorial = "tutorial";

  static void configure(eng::ModalLayer& layer, const std::shared_ptr<eng::Menu>& foodButtons,
                        const std::shared_ptr<eng::Menu>& menuBar);
};
