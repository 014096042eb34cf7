/*
 * Runs the farm tutorial as a chain of popups and arrows. entry() or shipment() asks view() for a
 * step, pop() builds it, and its OK button leads to closeBtn(), which shows a pointer, stores the
 * progress and may open the next step or rebuild the scene. Pointers are found again by their tags
 * on the farm layer, so no arrow is held here. The pig remembered in shipmentPig_ links the
 * shipping step to the arrow that later follows it.
 */
#include "farm/TutorialCorner.h"

#include <utility>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "farm/FarmModals.h"
#include "farm/GameLayer.h"
#include "farm/UnchiRules.h"
#include "shell/GameFont.h"
#include "shell/MenuBar.h"
#include "shell/TutorialPopup.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

using Pointer = FarmTutorial::Pointer;

constexpr float kMenuPointerBelowBar = 40;
constexpr float kZukanPointerX = 200;
const eng::Vec2 kFoodPointerAt{20, 100};
constexpr float kDroppingPointerAbove = 30;
constexpr float kVaccinePointerBelow = 30;
constexpr float kPigPointerAbove = 40;
constexpr float kPigPointerFollowSeconds = 0.01f;
// The arrow picture points down; a pointer under its target is turned to point up.
constexpr float kTurned = 180;
constexpr float kTicketAboveCentre = 40;
constexpr float kTicketTextBelowCentre = 25;
constexpr float kTicketFontSize = 16;
constexpr const char* kPigPointerMove = "firstShipmentArrowMove";

// Several parts: 12-point lines 16 apart under the farmer; one part: one wrapped
// label on a popup drawn larger, the farmer raised to make room.
TutorialPopup::Look farmLook() {
  TutorialPopup::Look look;
  look.onePart = TutorialPopup::OnePart{14, 1.1f, 1.3f, 23};
  return look;
}

// Both menu pointers share one tag: showing one replaces the other, and an event that removes
// either takes away whichever is up.
constexpr std::pair<Pointer, int> kPointerTags[] = {
    {Pointer::MenuCenter, GameLayer::kMenuPointerTag}, {Pointer::MenuZukan, GameLayer::kMenuPointerTag},
    {Pointer::Food, GameLayer::kFoodPointerTag},       {Pointer::Droppings, GameLayer::kDroppingPointerTag},
    {Pointer::Vaccine, GameLayer::kVaccinePointerTag}, {Pointer::Pig, GameLayer::kPigPointerTag},
};

int pointerTag(Pointer pointer) {
  for (const auto& [kind, tag] : kPointerTags)
    if (kind == pointer) return tag;
  return eng::Node::kInvalidTag;
}

}  // namespace

// The vaccine icon has to be on the farm layer before this runs, since its presence is one of the
// inputs that decide the steps. The droppings flag is read once here and keeps its value until the
// next call.
void TutorialCorner::entry() {
  const FarmTutorial::Progress progress = FarmTutorial::Progress::read();
  unchiSuppressed_ = FarmTutorial::unchiSuppressed(progress);
  const int shippedBreeds = static_cast<int>(Util::getPigAllShipmentType(false).size());
  const bool vaccineIcon = farm_.getChildByTag(GameLayer::kVaccineIconTag) != nullptr;
  for (const int step : FarmTutorial::creationSteps(progress, shippedBreeds, vaccineIcon)) view(step);
}

void TutorialCorner::shipment(int index) {
  // Only the first index is kept. If pig 2 and then pig 5 grow up, the step is asked for twice,
  // but the arrow still belongs to pig 2.
  if (!shipmentPig_) shipmentPig_ = index;
  view(FarmTutorial::kShipmentStep);
}

void TutorialCorner::view(int step) {
  if (!farm_.modals().mayOpen(FarmModals::kTutorial)) return;
  auto popup = pop(step);
  // Leaving here, before the tickets are stored, means that a ticket step whose popup could not be
  // built gives none.
  if (!popup) return;
  if (step == FarmTutorial::kTicketStep) {
    // The count is set, not added to, so it replaces whatever number was stored before. The flush
    // follows at once instead of waiting for the OK button.
    Settings::set(SettingsKeys::nomal_chiket, FarmTutorial::kTicketsGiven);
    eng::SettingsStore::shared().flush();
  }
  farm_.openPopup(FarmModals::kTutorial, popup, GameLayer::kPopupZ, GameLayer::kTutorialTag);
}

// The step's text on the farmer's popup; the ticket step shows the ticket instead.
std::shared_ptr<eng::Node> TutorialCorner::pop(int step) {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 centre(visible.width / 2, visible.height / 2);
  // The callback holds a bare `this`, so the popup's button must not be pressed after this object
  // is gone.
  const auto ok = [this, step] { closeBtn(step); };
  if (step != FarmTutorial::kTicketStep) {
    const auto parts = TutorialPopup::textParts(step, eng::Application::shared().getCurrentLanguage());
    return TutorialPopup::create(parts, farmLook(), centre, ok);
  }
  TutorialPopup::Look look = farmLook();
  look.farmer = false;
  auto popup = TutorialPopup::create({}, look, centre, ok);
  // A popup without its ticket picture counts as not built, and view() then gives up the step.
  return popup && addTicket(*popup, centre) ? popup : nullptr;
}

bool TutorialCorner::addTicket(eng::Node& popup, const eng::Vec2& centre) const {
  auto ticket = eng::Sprite::create("ticket1.png");
  if (!ticket) {
    eng::log("ticket picture is missing");
    return false;
  }
  ticket->setPosition(centre.x, centre.y + kTicketAboveCentre);
  popup.addChild(ticket, 1);
  auto text = eng::Label::create(FarmTutorial::ticketText(farm_.japanese()), kGameFont, kTicketFontSize);
  text->setColor(eng::colors::kBlack);
  text->setPosition(centre.x, centre.y - kTicketTextBelowCentre);
  popup.addChild(text, 2);
  return true;
}

// The order matters. The tutorial popup is closed first, because view() asks the modals again
// before it opens the next step. The progress is stored before any rebuild, since entry() reads it
// afresh. The rebuild comes last, and nothing of this object is used after it.
void TutorialCorner::closeBtn(int step) {
  // The OK button belongs to the popup; keep it until this call returns.
  const auto popup = farm_.getChildByTag(GameLayer::kTutorialTag);
  farm_.modals().close(FarmModals::kTutorial);
  const FarmTutorial::Closing closing = FarmTutorial::closing(step, Settings::get(SettingsKeys::friend_no));
  showPointer(closing.pointer);
  FarmTutorial::store(closing);
  if (closing.next) view(*closing.next);
  if (closing.rebuild) farm_.refreshScene();
}

void TutorialCorner::showPointer(FarmTutorial::Pointer pointer) {
  // Stays empty when the bar, dropping, icon or pig to point at is not there, and then no arrow is
  // drawn.
  std::optional<eng::Vec2> at;
  bool turned = false;
  switch (pointer) {
    case Pointer::None: return;
    case Pointer::MenuCenter:
    case Pointer::MenuZukan:
      if (auto bar = farm_.getChildByTag(MenuBar::kTag)) {
        const float x = pointer == Pointer::MenuZukan ? kZukanPointerX : menuButtonX(MenuBar::kCenterTag);
        // With the bar at y 460 the arrow stands at 420, under the bar, which is why it is turned
        // to point up.
        at = eng::Vec2(x, bar->getPositionY() - kMenuPointerBelowBar);
      }
      turned = true;
      break;
    case Pointer::Food: at = kFoodPointerAt; break;
    case Pointer::Droppings:
      if (auto dropping = farm_.getChildByTag(UnchiRules::kFirstTag))
        at = dropping->getPosition() + eng::Vec2(0, kDroppingPointerAbove);
      break;
    case Pointer::Vaccine:
      if (auto icon = farm_.getChildByTag(GameLayer::kVaccineIconTag))
        at = icon->getPosition() - eng::Vec2(0, kVaccinePointerBelow);
      turned = true;
      break;
    case Pointer::Pig:
      if (const Pigs* pig = shipmentPig_ ? farm_.pigSprite(*shipmentPig_) : nullptr)
        at = pig->getPosition() + eng::Vec2(0, kPigPointerAbove);
      break;
  }
  if (!at) return;
  const int tag = pointerTag(pointer);
  // Takes away an earlier arrow with this tag, so repeating a step doesn't stack a second one on
  // top.
  farm_.removeChildByTag(tag);
  auto arrow = eng::Sprite::create("arrowtutorial.png");
  if (!arrow) {
    eng::log("tutorial arrow picture is missing");
    return;
  }
  arrow->setPosition(*at);
  if (turned) arrow->setRotation(kTurned);
  arrow->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
  // One level below the popups, so a popup opened afterwards covers the arrow.
  farm_.addChild(arrow, GameLayer::kPopupZ - 1, tag);
  // The other targets get a fixed arrow; a pig walks about, so its arrow is placed again on every
  // tick.
  if (pointer == Pointer::Pig)
    farm_.schedule([this](float) { followPig(); }, kPigPointerFollowSeconds, kPigPointerMove);
}

// A button's position is relative to the bar, so the two are added: a bar at 10 with a button at
// 150 gives 160. Without the bar or the button the result is 0.
float TutorialCorner::menuButtonX(int buttonTag) const {
  const auto bar = farm_.getChildByTag(MenuBar::kTag);
  const auto button = bar ? bar->getChildByTag(buttonTag) : nullptr;
  return bar && button ? bar->getPositionX() + button->getPositionX() : 0;
}

void TutorialCorner::followPig() {
  auto arrow = farm_.getChildByTag(GameLayer::kPigPointerTag);
  // The sprite is looked up by index on each tick and not kept, so a pig that has left ends the
  // work here and no stale pointer is used.
  const Pigs* pig = shipmentPig_ ? farm_.pigSprite(*shipmentPig_) : nullptr;
  if (!arrow || !pig) return;
  arrow->setPosition(pig->getPosition() + eng::Vec2(0, kPigPointerAbove));
  // Over a pig in the truck the arrow would stand on the points bar and out of the
  // shipping question; it comes back if the pig stays.
  arrow->setOpacity(pig->isBye ? 0 : 255);
}

// Goes through the whole table, as one event can take away several pointers. Once the pig's arrow
// is gone, followPig() finds nothing to move and returns.
void TutorialCorner::removePointer(FarmTutorial::PointerEvent event) {
  for (const auto& [pointer, tag] : kPointerTags)
    if (FarmTutorial::removes(event, pointer)) farm_.removeChildByTag(tag);
}
