// Where the farm hands over to the status popup, the items in effect, and the notices and bonuses. Each
// hook is called from its place in the farm's flow; the code that owns it fills
// it in here.
#include "farm/GameLayer.h"

#include "actors/Pigs.h"
#include "engine/base/Random48.h"
#include "farm/FarmGround.h"
#include "farm/FarmModals.h"
#include "farm/FieldView.h"
#include "farm/ItemBreakdown.h"
#include "farm/ItemCheck.h"
#include "farm/ItemDecorations.h"
#include "farm/NewsPaper.h"
#include "farm/NoticeButton.h"
#include "farm/PigStatusPop.h"
#include "farm/StatusPopContent.h"
#include "farm/VaccineDialog.h"
#include "server/ErrPop.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

void GameLayer::setStatusPop(int index) {
  if (!modals().mayOpen(FarmModals::kStatus)) return;
  sound("click2.mp3");
  // Looks and breeds are brought up to date first, unless that would disturb a meal.
  if (!food_->eating()) pigAgeCheck();
  const FarmPig* pig = herd_->pig(index);
  // The age check's item check may have put up an error popup of its own.
  if (pig == nullptr || !modals().mayOpen(FarmModals::kStatus)) return;
  const StatusPopContent::Farm farm{herd_->eatWantIndex(index), herd_->scaledAgePercent(index), droppings_.count(),
                                    japanese()};
  auto popup =
      PigStatusPop::create(StatusPopContent::of(*pig, farm, eng::Random48::shared()), [this] { deleteStatusPop(); });
  if (!openPopup(FarmModals::kStatus, popup, PigStatusPop::kZOrder, PigStatusPop::kTag)) return;
  state_.selectedPig = index;
}

void GameLayer::deleteStatusPop() {
  modals().close(FarmModals::kStatus);
  VaccineDialog::removeMark(*this);
  tapDone();
  food_->dropGuide();
  if (Settings::get(SettingsKeys::tutorial_step) == 3) tutorialView(3);
}

void GameLayer::vaccineUsedUp() {
  items_.hasVaccine = false;
  if (!food_->eating()) herd_->initStatusSet();
}

// initItems: the wear and breakage check, skipped while a popup that stops an error is up.
void GameLayer::itemCheck() {
  if (!modals().mayOpen(ErrPop::kKind)) return;
  const ItemCheck::Found found = ItemCheck::run(eng::Random48::shared());
  if (!found.any()) return;
  ErrPop(found.errorCode);
  ItemBreakdown::apply(found, *this, kGroundTag, items_, *herd_);
}

void GameLayer::showItemDecorations() { ItemDecorations::show(*this, items_, isTall()); }

bool GameLayer::touchesGrazingSign(eng::Vec2 at) const {
  return ItemDecorations::onFieldSign(*this, at) || ItemDecorations::onPenSign(*this, at);
}

void GameLayer::grazingSignTapped(eng::Vec2 at) {
  if (food_->eating()) return;
  if (ItemDecorations::onPenSign(*this, at)) {
    refreshScene();
    return;
  }
  if (ItemDecorations::onFieldSign(*this, at)) grazingTransfer(FieldView::kNoPig);
}

// pigPlaceIn for pig `index` held past an edge of the view, or for the field sign
// (FieldView::kNoPig): the field view opens, or the pig goes back to the pen.
void GameLayer::grazingTransfer(int index) {
  const FarmPig* moved = herd_->pig(index);
  if (index != FieldView::kNoPig) {
    const Pigs* sprite = pigSprite(index);
    if (sprite == nullptr || moved == nullptr) return;
    const bool fieldShown = items_.groundKind == FieldView::kGroundKind;
    const FieldView::Crossing crossing =
        FieldView::crossing(fieldShown, sprite->getPositionX(), sprite->getBoundingBox().size.width);
    if (crossing == FieldView::Crossing::None) return;
    if (crossing == FieldView::Crossing::ToPen) {
      Util::changePigPlace(moved->no, false);
      refreshScene();
      return;
    }
  }
  if (food_->eating() || food_->anyClaimed()) return;
  if (moved != nullptr) Util::changePigPlace(moved->no, true);
  items_.groundKind = FieldView::kGroundKind;
  FarmGround::replace(*this, kGroundTag, FarmGround::groundPicture(FieldView::kGroundKind));
  FarmGround::replace(*this, kFenceBackTag, FieldView::kBackFence);
  FarmGround::replace(*this, kFenceFrontTag, FieldView::kFrontFence);
  ItemDecorations::removeAll(*this);
  NewsPaper::removeNewPaper(*this);
  NoticeButton::removeAll(*this);
  removeChildByTag(kTruckTag);
  ItemDecorations::showPenSign(*this);
  for (int pig = 1; pig <= herd_->pigCount(); ++pig) {
    removeChildByTag(pig);
    fukidasiDele(pig);
  }
  herd_->setShownPlace(PigHerd::kField);
  herd_->initStatusSet();
  area_.reset();
  createPigs(false);
  droppings_.removeUnchiSprites();
  food_->initFoodSet();
  herd_->houbokuCal();
  schedule([this](float) { herd_->houbokuCal(); }, FieldView::kGrazingSeconds, "houbokuCal");
}
