// The hunting map of the center: four grounds, the tickets, the ground popup and the
// confirmation that spends a ticket and opens the hunt.
#include <functional>
#include <vector>

#include "center/CenterLayer.h"
#include "center/HuntTickets.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shell/SceneBasics.h"
#include "store/SettingsKeys.h"

namespace {

constexpr float kTitleRaise = 30;
constexpr float kTicketY = 62;
constexpr float kJapaneseLineGap = 18;
constexpr int kPracticeTutorialStep = 6;
constexpr int kTicketKinds[] = {1, 2};

std::shared_ptr<eng::Label> addLabel(eng::Node& parent, const std::string& text, float size, const eng::Color3B& color,
                                     float x, float y) {
  auto label = eng::Label::create(text, kGameFont, size);
  label->setColor(color);
  label->setPosition(x, y);
  parent.addChild(label, 2);
  return label;
}

PopupDescription::Text line(const std::string& text, float size, const eng::Color3B& color, eng::Vec2 offset) {
  return PopupDescription::Text{.text = text, .size = size, .color = color, .offset = offset, .z = 2};
}

// The kind number also names the ticket picture. Kind 2 is rare; callers deal with 0, which means
// no ticket, before they get here.
HuntMap::Ticket ticketOf(int kind) { return kind == 2 ? HuntMap::Ticket::Rare : HuntMap::Ticket::Normal; }

std::string ticketPicture(int kind) { return "ticket" + std::to_string(kind) + ".png"; }

}  // namespace

// Positions before the vertical shift. The flags and the new mark both add half of shift() to y,
// which keeps them together.
eng::Vec2 CenterLayer::mapFlagPosition(int area) {
  switch (area) {
    // On the map's forest, plain, pond and fenced field.
    case 1: return {75, 328};
    case 2: return {235, 328};
    case 3: return {83, 166};
    default: return {240, 163};
  }
}

// Turns the open piglet page into the hunting map instead of opening a new page, and does nothing
// when no page is open. The old title is kept through the clearing loop because its position
// decides where the new title and the gun go.
void CenterLayer::pigHuntMapView() {
  auto page = getChildByTag(kSubPageTag);
  if (!page) return;
  // The piglet page's buttons and marks go; its close button stays and rebuilds the center.
  for (const auto& child : std::vector<std::shared_ptr<eng::Node>>(page->getChildren())) {
    // The loop walks a copy of the child list, since removing a child changes the original.
    if (child->getTag() != kSubPageMenuTag && child->getTag() != kSubPageTitleTag) child->removeFromParent();
  }
  removeChildByTag(kPointBarTag);
  removeChildByTag(kPointLabelTag);
  // The background hangs on the layer, not on the page, so the loop above does not reach it.
  removeChildByTag(SceneBasics::kBackgroundTag);
  if (!SceneBasics::addBackground(*this, "bg_map.png")) eng::log("map background is missing");

  auto oldTitle = page->getChildByTag(kSubPageTitleTag);
  const eng::Vec2 titleAt = oldTitle ? oldTitle->getPosition() : eng::Vec2(160, 365 + shift());
  page->removeChildByTag(kSubPageTitleTag);
  auto title = eng::Sprite::create("menubar04_1.png");
  auto gun = eng::Sprite::create("gun.png");
  if (title && gun) {
    title->setPosition(titleAt.x, titleAt.y + kTitleRaise);
    page->addChild(title, 0, kSubPageTitleTag);
    // Places the gun by the title's left end. With a title 200 wide at x 160 and a gun 40 wide,
    // its x is 160 - 100 + 20 - 10 = 70.
    gun->setPosition(titleAt.x - title->getContentSize().width / 2 + gun->getContentSize().width / 2 - 10,
                     title->getPositionY() - title->getContentSize().height / 2);
    page->addChild(gun, 1);
  }
  // The close button goes up with the title.
  if (auto close = page->getChildByTag(kSubPageMenuTag)) close->setPositionY(close->getPositionY() + kTitleRaise);

  auto map = eng::Node::create();
  // Without flags no ground can be chosen, so the ticket counts and the tutorial are left out too.
  if (!addMapFlags(*map)) return;
  addTicketCounts(*map);
  page->addChild(map, 2, kMapTag);
  tutorialStep_ = Settings::get(SettingsKeys::tutorial_step);
  // Step 7 follows 6 at once; a map opened at 7 means the game ended under its popup.
  if (tutorialStep_ == kPracticeTutorialStep || tutorialStep_ == kPracticeTutorialStep + 1) tutorialView(tutorialStep_);
}

// Puts the flags in a menu on the page, under the tag by which the popups find it, and the new
// mark on map. A missing flag picture returns false before either has been attached.
bool CenterLayer::addMapFlags(eng::Node& map) {
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  for (int area = 1; area <= HuntMap::kAreas; ++area) {
    // Grounds that cost a ticket and free ones have different flags.
    const char* picture = HuntMap::needsTicket(area) ? "frag.png" : "frag2.png";
    auto flag =
        eng::MenuItemImage::create(picture, picture, [this, area](eng::MenuItemImage*) { viewAreaAbout(area); });
    if (!flag) {
      eng::log("map flag picture is missing");
      return false;
    }
    const eng::Vec2 at = mapFlagPosition(area);
    flag->setPosition(at.x, at.y + shift() / 2);
    menu->addItem(flag, 0, area);
  }
  // Until the practice field has been visited (and not while the tutorial points elsewhere).
  const bool practiceNew =
      !Settings::get(SettingsKeys::isHunt3) && Settings::get(SettingsKeys::tutorial_step) != kPracticeTutorialStep;
  if (practiceNew) {
    // The mark is optional: without its picture the flags still work and the result is still true.
    if (auto mark = eng::Sprite::create("osirase_new.png")) {
      const eng::Vec2 at = mapFlagPosition(HuntMap::kPracticeArea);
      mark->setPosition(at.x + 25, at.y + shift() / 2 + 25);
      mark->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
      map.addChild(mark, 3, kNewMarkTag);
    }
  }
  if (auto page = getChildByTag(kSubPageTag)) page->addChild(menu, 2, kFlagMenuTag);
  return true;
}

void CenterLayer::addTicketCounts(eng::Node& map) {
  const HuntTickets::Counts counts = HuntTickets::readForMap();
  for (const int kind : kTicketKinds) {
    auto ticket = eng::Sprite::create(ticketPicture(kind));
    auto plate = eng::Sprite::create("ticketnumber.png");
    // Stops at the first missing picture, so the normal count can stand without the rare one.
    if (!ticket || !plate) {
      eng::log("ticket pictures are missing");
      return;
    }
    // The normal ticket stands at x 70 with its plate at 120, the rare one at 200 with its plate
    // at 250.
    const float x = kind == 1 ? 70 : 200;
    ticket->setPosition(x, kTicketY);
    map.addChild(ticket, 1);
    plate->setPosition(x + 50, kTicketY);
    map.addChild(plate, 1);
    auto label = addLabel(map, std::to_string(kind == 1 ? counts.normal : counts.rare), 16, eng::colors::kWhite,
                          plate->getPositionX(), kTicketY);
    // The normal count gets kTicketCountTag itself and the rare count the next number.
    label->setTag(kTicketCountTag + kind - 1);
  }
}

// The base shared by the ground popup and the ticket question: frame, centre and title line.
// Callers add their own text, buttons and answer, and have to stop on nullopt, which means the map
// has no such area.
std::optional<PopupDescription> CenterLayer::areaPopDescription(int area) const {
  if (!HuntMap::area(area)) {
    eng::log("ground %d popup cannot be shown", area);
    return std::nullopt;
  }
  PopupDescription description;
  description.frame = "popupA.png";
  description.centre = popupCentre();
  // Needs the frame name set above. A frame 280 by 330 would put the title at y 165 - 35 = 130 and
  // wrap it at 240.
  const eng::Size size = PopupBuilder::frameSize(description);
  // Left-aligned in the width of the popup less its border.
  description.parts = {PopupDescription::Text{.text = HuntMap::titleLine(area, japanese_),
                                              .size = 20,
                                              .offset = {0, size.height / 2 - 35},
                                              .wrapWidth = size.width - 40,
                                              .alignment = eng::TextAlignment::Left,
                                              .z = 2}};
  return description;
}

void CenterLayer::viewAreaAbout(int area) {
  removeChildByTag(kMapArrowTag);
  clickSound();
  huntArea_ = area;
  // Stored as well as kept in huntArea_, because pigHuntScene passes no area when it opens the
  // stored hunt. The flush follows at once, before the popup is built.
  Settings::set(SettingsKeys::area_key, area);
  eng::SettingsStore::shared().flush();
  std::optional<PopupDescription> description = areaPopDescription(area);
  if (!description) return;
  // Not null here: areaPopDescription has already returned nullopt for an unknown area.
  const HuntMap::Area& ground = *HuntMap::area(area);
  constexpr float kWidth = 280;
  constexpr float kFirstLine = 95;
  if (japanese_) {
    float y = kFirstLine;
    // Japanese text comes already split, one part per line: the lines sit at y 95, 77, 59 and so
    // on.
    for (const std::string& text : ground.linesJa) {
      description->parts.push_back(line(text, 14, eng::colors::kBlack, {0, y}));
      y -= kJapaneseLineGap;
    }
  } else {
    // Wrapped text grows downwards from its first line.
    PopupDescription::Text text = line(ground.textEn, 14, eng::colors::kBlack, {0, kFirstLine + 8});
    text.wrapWidth = kWidth * 0.82f;
    text.anchor = {0.5f, 1};
    description->parts.push_back(text);
  }
  description->parts.push_back(line(HuntMap::footer(area, japanese_), 14, eng::colors::kRed, {0, -40}));
  constexpr float kButtonsY = -165 + 50;
  // Serves the yes and no buttons and the cross. The ticket buttons bypass it and call
  // pushChiketBtn with their kind, so yes is reached only on a free ground and starts the hunt
  // without spending anything.
  description->answer = [this](bool yes) { yes ? pushTrainingBtn() : pushChiketBtn(0); };
  if (HuntMap::needsTicket(area)) {
    // The two tickets are the ground's buttons: each one chooses its hunt.
    auto tickets = ticketButtons();
    if (!tickets) {
      eng::log("ground popup buttons are missing");
      return;
    }
    description->parts.push_back(PopupDescription::Element{tickets, {0, kButtonsY}, 3, kRankButtonsTag});
    description->buttons = PopupDescription::Buttons::None;
  } else {
    description->buttons = PopupDescription::Buttons::YesNo;
    description->buttonPadding = 20;
    description->buttonsOffset = {0, kButtonsY};
    description->buttonsZ = 3;
    description->buttonsTag = kRankButtonsTag;
  }
  // The cross at the popup's top right closes it like no.
  description->cross = PopupDescription::Cross{{140 - 15, 165 - 15}, 3, kCloseMenuTag};
  auto popup = PopupBuilder::build(*description);
  if (!popup) {
    eng::log("ground popup buttons are missing");
    return;
  }
  // The flags rest while it is open.
  openPopup(popup, 900, kAreaPopTag, {pageMenu(kFlagMenuTag)});
}

// Returns nullptr when either picture is missing, so a ground is not offered with just one of its
// two tickets.
std::shared_ptr<eng::Menu> CenterLayer::ticketButtons() {
  std::vector<std::shared_ptr<eng::MenuItemImage>> buttons;
  for (const int kind : kTicketKinds) {
    auto item = eng::MenuItemImage::create(ticketPicture(kind), ticketPicture(kind),
                                           [this, kind](eng::MenuItemImage*) { pushChiketBtn(kind); });
    if (!item) return nullptr;
    buttons.push_back(std::move(item));
  }
  auto menu = eng::Menu::create(buttons);
  menu->alignItemsHorizontallyWithPadding(20);
  return menu;
}

// Handles a chosen ticket, kind 1 or 2, and also no or the cross, which arrive as kind 0 and end
// after closing the popup. No ticket is spent here; that waits for the confirmation.
void CenterLayer::pushChiketBtn(int kind) {
  // The pressed button belongs to the popup; keep it until this call returns.
  const auto popup = closePopup(kAreaPopTag);
  if (kind == 0) {
    if (isSoundOn()) eng::Audio::shared().playEffect("button14.mp3");
    return;
  }
  clickSound();
  const HuntMap::Ticket ticket = ticketOf(kind);
  // Zero means the hunt may go ahead, and any other value is the error popup to show. The ground
  // popup is closed by now, so the error or the question takes its place.
  const int code = HuntTickets::challengeCode(ticket, pigsRaised_);
  if (code != 0) {
    if (code == PigletShop::kCodeCleaningPig) eng::log("cleanpig is useing");
    ErrPop(code);
    return;
  }
  challengePop(ticket);
}

// Asks before the ticket is spent. The popup reuses kAreaPopTag, so pushChiketBtn(0) closes it on
// no just as it closes the ground popup. The ground comes from huntArea_, which viewAreaAbout has
// set.
void CenterLayer::challengePop(HuntMap::Ticket ticket) {
  std::optional<PopupDescription> description = areaPopDescription(huntArea_);
  if (!description) return;
  description->parts.push_back(line(HuntMap::challengeQuestion(ticket, japanese_), 16, eng::colors::kBlack, {0, 20}));
  description->buttons = PopupDescription::Buttons::YesNo;
  description->buttonsOffset = {0, -165 + 35};
  description->buttonsZ = 3;
  description->buttonsTag = kRankButtonsTag;
  description->answer = [this, ticket](bool yes) { yes ? pushChallengeBtn(ticket) : pushChiketBtn(0); };
  if (auto popup = PopupBuilder::build(*description)) openPopup(popup, 900, kAreaPopTag, {pageMenu(kFlagMenuTag)});
}

// Spends the ticket, then opens the hunt, and undoes the spending if that fails. The same ticket
// value goes to spend and giveBack, so a rare ticket comes back as a rare one.
void CenterLayer::pushChallengeBtn(HuntMap::Ticket ticket) {
  // The pressed button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kAreaPopTag);
  clickSound();
  HuntTickets::spend(ticket);
  if (!pigHuntScene()) {
    // A hunt that never opened must not cost the ticket.
    HuntTickets::giveBack(ticket);
    // Only a failed start closes the popup here; after a successful one this method leaves it
    // alone.
    modals().close(kPopupKind);
  }
}

void CenterLayer::pushTrainingBtn() {
  // Holding the returned popup keeps the pressed button alive until this call ends.
  const auto popup = closePopup(kAreaPopTag);
  clickSound();
  // The result can be ignored, as there is no ticket to give back.
  pigHuntScene();
}

// The result tells pushChallengeBtn whether the ticket has to be returned. The area in the log is
// read from the settings, where viewAreaAbout stored it.
bool CenterLayer::pigHuntScene() {
  if (SceneFlow::openStoredHunt()) return true;
  eng::log("hunt of area %d could not be opened", Settings::get(SettingsKeys::area_key));
  return false;
}
