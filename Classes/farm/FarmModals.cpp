/*
 * Registers with the modal layer which popup kinds may open over which others, and which menus
 * rest or keep working under them.
 */
#include "farm/FarmModals.h"

#include <set>
#include <string>

#include "engine/ui/ModalLayer.h"
#include "server/ErrPop.h"
#include "shell/ExitConfirmPop.h"

void FarmModals::configure(eng::ModalLayer& layer, const std::shared_ptr<eng::Menu>& foodButtons,
                           const std::shared_ptr<eng::Menu>& menuBar) {
  // Kinds the guarded popups may cover; they get no allow rule of their own here.
  const std::set<std::string> unguarded{kFood, kShipping, kVaccinating};
  for (const char* kind : {ErrPop::kKind, kStatus, kDiscard, kBonus, kNewspaper, kNotice, kTutorial})
    layer.allow(kind, unguarded);
  layer.allow(ExitConfirmPop::kKind, {eng::ModalLayer::kAnyOther});
  for (const char* kind :
       {ErrPop::kKind, ExitConfirmPop::kKind, kStatus, kShipping, kVaccinating, kFood, kDiscard, kBonus, kNotice})
    layer.restUnder(kind, {foodButtons});
  layer.restUnder(kTutorial, {foodButtons, menuBar});
  // The tutorial is left out because it rests the menu bar above.
  for (const char* kind : {kStatus, kShipping, kVaccinating, kFood, kDiscard, kBonus, kNotice, kNewspaper})
    layer.passThrough(kind, {menuBar});
}
