/*
 * Follows the vaccine from its icon to the stored vaccination. Touches drag the icon, and a pig
 * let go over it opens the question. A yes starts two timed steps, the status popup and then the
 * storing; a no sends the icon home. returning_ ties the touch to the question: it is set when a
 * touch begins and cleared once the question is open, so pigLetGo() has to come before
 * touchVaccineEnded() for the icon to wait where it lies.
 */
#include "farm/VaccineCorner.h"

#include <optional>

#include "engine/sprite/Sprite.h"
#include "farm/FarmModals.h"
#include "farm/GameLayer.h"
#include "farm/PigStatusPop.h"
#include "farm/VaccineDialog.h"
#include "store/Util.h"

namespace {
constexpr float kVaccineHomeX = 20;
constexpr float kVaccineTallY = 504;
constexpr float kVaccineShortY = 416;
constexpr int kVaccinated = 1;

bool under(const eng::Node& node, eng::Vec2 at) { return node.getBoundingBox().containsPoint(at); }
}  // namespace

void VaccineCorner::showVaccineIcon() {
  if (!farm_.items().hasVaccine) return;
  auto icon = eng::Sprite::create("itemicon01_1.png");
  if (!icon) return;
  icon->setPosition(kVaccineHomeX, farm_.isTall() ? kVaccineTallY : kVaccineShortY);
  farm_.addChild(icon, GameLayer::kGuideZ - 1, GameLayer::kVaccineIconTag);
}

void VaccineCorner::touchVaccineBegan(eng::Vec2 at) {
  auto icon = farm_.getChildByTag<eng::Sprite>(GameLayer::kVaccineIconTag);
  if (!icon) return;
  if (under(*icon, at)) {
    icon->setSpriteFrame("itemicon03.png");
    farm_.removeTutorialPointer(FarmTutorial::PointerEvent::VaccineTouched);
  }
  returning_ = true;
}

void VaccineCorner::touchVaccineMoved(eng::Vec2 at) {
  // The icon jumps to the finger only while the finger is still inside its box; a move that lands
  // outside leaves it where it was.
  if (auto icon = farm_.getChildByTag(GameLayer::kVaccineIconTag); icon && under(*icon, at)) icon->setPosition(at);
}

void VaccineCorner::touchVaccineEnded() {
  if (returning_) returnVaccineIcon();
}

void VaccineCorner::returnVaccineIcon() {
  returning_ = false;
  auto icon = farm_.getChildByTag<eng::Sprite>(GameLayer::kVaccineIconTag);
  if (!icon) return;
  icon->setPosition(kVaccineHomeX, farm_.isTall() ? kVaccineTallY : kVaccineShortY);
  icon->setSpriteFrame("itemicon01_1.png");
}

void VaccineCorner::pigLetGo(int index, const eng::Rect& box) {
  const auto icon = farm_.getChildByTag(GameLayer::kVaccineIconTag);
  if (icon && box.intersectsRect(icon->getBoundingBox()) && farm_.modals().mayOpen(FarmModals::kVaccinating))
    openVaccinatingDialog(index);
}

void VaccineCorner::openVaccinatingDialog(int index) {
  const FarmPig* pig = farm_.herd().pig(index);
  // Without a pig the number is 0, and whatever the lookup finds for it is ignored by the test
  // below.
  const int no = pig != nullptr ? pig->no : 0;
  // The stored row decides: the view learns of a vaccination only at its next rebuild.
  const std::optional<PigRow> stored = Util::getPigData(no);
  const bool vaccinated = pig != nullptr && (pig->status == kVaccinated || (stored && stored->status == kVaccinated));
  if (vaccinated) farm_.ErrPop(4);
  // The tests run left to right, so the question is built only for an existing, unvaccinated pig.
  // If it can't be opened, the icon goes home as after a refusal.
  if (pig == nullptr || vaccinated ||
      !farm_.openPopup(
          FarmModals::kVaccinating,
          VaccineDialog::create(farm_.japanese(), [this, index, no](bool yes) { pushWakuchinBtn(index, no, yes); }),
          VaccineDialog::kZOrder, VaccineDialog::kTag)) {
    returnVaccineIcon();
    return;
  }
  // The icon waits where it was dropped until the answer.
  returning_ = false;
}

void VaccineCorner::pushWakuchinBtn(int index, int no, bool yes) {
  farm_.modals().close(FarmModals::kVaccinating);
  if (!yes) {
    returnVaccineIcon();
    return;
  }
  VaccineDialog::showMark(farm_, PigStatusPop::vaccineMarkPlace());
  farm_.scheduleOnce([this, index](float) { farm_.setStatusPop(index); }, VaccineDialog::kStatusPopDelay,
                     "vaccinatedPop");
  // Removed at once and not when the vaccination is stored, so the icon can't be dragged to
  // another pig during the delay.
  farm_.removeChildByTag(GameLayer::kVaccineIconTag);
  // Stores by the pig's number, not its place in the herd. The 0.3 seconds match the time the mark
  // takes to shrink.
  farm_.scheduleOnce([this, no](float) { wakuchinDBUP(no); }, VaccineDialog::kStoreDelay, "wakuchinDBUP");
}

void VaccineCorner::wakuchinDBUP(int no) {
  farm_.sound("hand-drum01.mp3");
  Util::vaccinatePig(no, FarmItems::kVaccine);
  farm_.vaccineUsedUp();
}
