// The event screen of the options scene: the notice, the event page, the course
// chooser for entering with its confirmation, and the chooser for the course rankings
// (whose lists are in OptionEventRanking.cpp).
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "option/EventEntry.h"
#include "option/EventState.h"
#include "option/EventTexts.h"
#include "option/OptionLayer.h"
#include "option/WebPage.h"
#include "server/Endpoint.h"
#include "server/ServerCall.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr float kRibbonRise = 150;  // from the frame's centre
constexpr float kNoticeTop = 105;
constexpr float kNoticeStep = 20;
constexpr float kEventMenuY = -85;
constexpr float kEventMenuPadding = 4;
constexpr float kChooserTitleY = 112;
constexpr float kChooserSubY = 92;
constexpr float kCourseMenuY = -28;
constexpr float kCoursePadding = 28;
constexpr float kDescriptionDrop = 33;  // under its button's centre
// Out of 255, so a closed course still shows faintly.
constexpr uint8_t kClosedOpacity = 70;
constexpr eng::Color3B kClosedColour{255, 255, 0};
constexpr eng::Color3B kEntryBrown{102, 41, 0};
constexpr int kPopupZ = 20;  // over the screen, under the loading state and the error popup

// Pads the button's number to two digits; a button valued 1 with look 2, the pressed picture,
// gives "menubar01_2.png".
std::string eventButton(OptionLayer::EventButton button, int look) {
  char name[32];
  std::snprintf(name, sizeof name, "menubar%02d_%d.png", static_cast<int>(button), look);
  return name;
}

// Passes a null label on, so callers test the result before they place it.
std::shared_ptr<eng::Label> text(const std::string& words, float size, const eng::Color3B& colour) {
  auto label = eng::Label::create(words, kGameFont, size);
  if (label) label->setColor(colour);
  return label;
}

eng::Vec2 screenCentre() {
  const eng::Size size = eng::Director::shared().getVisibleSize();
  return {size.width / 2, size.height / 2};
}

PopupDescription::Text line(const std::string& words, float size, const eng::Color3B& colour, eng::Vec2 offset) {
  return PopupDescription::Text{.text = words, .size = size, .color = colour, .offset = offset};
}

}  // namespace

// --- Event screen -----------------------------------------------------------

std::shared_ptr<eng::Node> OptionLayer::eventNode() const {
  // Null when no screen is open or the event page is not on it.
  const auto screen = getChildByTag(kScreenTag);
  return screen ? screen->getChildByTag(kEventTag) : nullptr;
}

// Builds the event page from the stored state: the frame with its ribbon, the notice, then two
// buttons. It runs again after an accepted entry, and the freshly read state then puts the
// rankings button where the entry button was.
void OptionLayer::eventRankView() {
  const auto screen = getChildByTag(kScreenTag);
  if (!screen) return;
  // The old page goes first, so a second call replaces it instead of stacking another on top. If
  // the build below then fails, the screen is left without an event page.
  screen->removeChildByTag(kEventTag);
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const float cy = kFrameY + up();
  PopupDescription description = page();
  description.parts = {PopupDescription::Picture{
      .name = "eventribbon.png", .offset = {0, kRibbonRise}, .tag = kRibbonTag, .optional = true}};
  auto node = PopupBuilder::build(description);
  if (!node) return;
  const EventState state = EventState::stored();
  auto notice = eng::Node::create();
  const std::vector<std::string> lines = EventTexts::noticeLines(state.status);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (auto line = text(lines[i], 18, eng::colors::kBlack)) {
      // The first line sits 105 above the frame's centre and each next one 20 lower, so the
      // seventh ends at 105 - 120 = -15. The line holding just a line break still uses up its step
      // and makes the gap.
      line->setPosition(cx, cy + kNoticeTop - kNoticeStep * static_cast<float>(i));
      notice->addChild(line, 1);
    }
  }
  node->addChild(notice, 1, kNoticeTag);
  // A player who never entered also gets the rankings button once the status is 1 or 2.
  const EventButton second = state.offersEntry() ? EventButton::Entry : EventButton::Rankings;
  auto menu = eng::Menu::create();
  for (const EventButton button : {EventButton::Page, second}) {
    auto item = eng::MenuItemImage::create(eventButton(button, 1), eventButton(button, 2),
                                           [this, button](eng::MenuItemImage*) { pushEventBtn(button); });
    if (!item) {
      eng::log("event screen picture %s is missing", eventButton(button, 1).c_str());
      continue;
    }
    menu->addItem(item, 0, static_cast<int>(button));
  }
  // Aligned after the loop, so a button skipped for its missing picture leaves no gap.
  menu->alignItemsVerticallyWithPadding(kEventMenuPadding);
  menu->setPosition(cx, cy + kEventMenuY);
  node->addChild(menu, 2, kEventMenuTag);
  screen->addChild(node, 3, kEventTag);
}

void OptionLayer::pushEventBtn(EventButton button) {
  playEffect("click2.mp3");
  switch (button) {
    case EventButton::Page: WebPage::open(WebPage::Page::Event); return;
    case EventButton::Entry: return popEventSelect();
    case EventButton::Rankings: return popRankingSelect();
  }
}

// Turns the event page into a chooser: it clears what the page or an earlier chooser put inside
// the frame, then adds a title and a red line under it. The caller fills the returned node through
// addCourseMenu. Null means there is no event page and nothing was built.
std::shared_ptr<eng::Node> OptionLayer::openChooser(const std::string& title, const std::string& sub) {
  const auto node = eventNode();
  if (!node) return nullptr;
  // The frame and the ribbon stay.
  node->removeChildByTag(kNoticeTag);
  node->removeChildByTag(kEventMenuTag);
  node->removeChildByTag(kChooserTag);
  auto chooser = eng::Node::create();
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const float cy = kFrameY + up();
  if (auto line = text(title, 16, eng::colors::kBlack)) {
    line->setPosition(cx, cy + kChooserTitleY);
    chooser->addChild(line, 1, kChooserTitleTag);
  }
  if (auto line = text(sub, 16, eng::colors::kRed)) {
    line->setPosition(cx, cy + kChooserSubY);
    chooser->addChild(line, 1, kChooserSubTag);
  }
  node->addChild(chooser, 2, kChooserTag);
  return chooser;
}

// Shared by entering and by the rankings. The open test is asked once per course while the menu is
// built, so a changed answer needs a new chooser. The press handler is copied into each button,
// because it is called long after this method has returned.
void OptionLayer::addCourseMenu(eng::Node& chooser, const std::function<bool(EventCourses::Course)>& open,
                                const std::function<void(EventCourses::Course)>& onPress) {
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const float cy = kFrameY + up();
  auto menu = eng::Menu::create();
  std::vector<std::shared_ptr<eng::MenuItemImage>> items;
  for (const EventCourses::Info& course : EventCourses::all()) {
    const EventCourses::Course which = course.course;
    const bool isOpen = open(which);
    auto item = eng::MenuItemImage::create(course.button, EventCourses::pressedButton(which),
                                           [onPress, which, isOpen](eng::MenuItemImage*) {
                                             // A closed course takes the tap and does nothing.
                                             if (isOpen) onPress(which);
                                           });
    if (!item) {
      eng::log("event course picture %s is missing", course.button);
      continue;
    }
    if (!isOpen) {
      item->setOpacity(kClosedOpacity);
      item->setColor(kClosedColour);
    }
    // The tag carries the course number for the description loop below. The position in items
    // would not do, since a missing picture makes that list shorter than the list of courses.
    menu->addItem(item, 0, EventCourses::number(which));
    items.push_back(item);
  }
  menu->alignItemsVerticallyWithPadding(kCoursePadding);
  menu->setPosition(cx, cy + kCourseMenuY);
  chooser.addChild(menu, 2, kCourseMenuTag);
  // Each description under its button, once the menu has placed them.
  for (size_t i = 0; i < items.size(); ++i) {
    const EventCourses::Info& course = EventCourses::info(static_cast<EventCourses::Course>(items[i]->getTag()));
    if (auto line = text(course.description, 13, eng::colors::kBlack)) {
      // A button's height is relative to its menu, so the menu's own offset is added: a button at
      // 40 puts its description at cy - 28 + 40 - 33 = cy - 21.
      line->setPosition(cx, cy + kCourseMenuY + items[i]->getPosition().y - kDescriptionDrop);
      chooser.addChild(line, 1);
    }
  }
}

// Looks the menu up anew on each call and does nothing when the page, the chooser or the menu is
// gone.
void OptionLayer::setCourseMenuEnabled(bool enabled) {
  const auto node = eventNode();
  const auto chooser = node ? node->getChildByTag(kChooserTag) : nullptr;
  if (const auto menu = chooser ? chooser->getChildByTag<eng::Menu>(kCourseMenuTag) : nullptr)
    menu->setEnabled(enabled);
}

// --- Entering ---------------------------------------------------------------

void OptionLayer::popEventSelect() {
  // The rate is worked out once, when the chooser opens, and serves the title, the red line and
  // the buttons alike, so they agree. With 40 breeds of 80 it is 50, which opens intermediate and
  // advanced but not beginner.
  const float rate = EventCourses::completionRate(static_cast<int>(Util::getPigAllShipmentType(true).size()));
  const auto chooser = openChooser(EventCourses::rateLine(rate), EventCourses::statusLine(rate));
  if (!chooser) return;
  addCourseMenu(
      *chooser, [rate](EventCourses::Course course) { return EventCourses::isOpen(course, rate); },
      [this](EventCourses::Course course) { pushEventCourseBtn(course); });
}

// Rests the courses before the confirmation opens, so that no second course can be pressed behind
// it; answering no wakes them again.
void OptionLayer::pushEventCourseBtn(EventCourses::Course course) {
  playEffect("click2.mp3");
  setCourseMenuEnabled(false);
  popEntry(course);
}

void OptionLayer::popEntry(EventCourses::Course course) {
  // Kept in a member because the request is built later, from a timer, and an accepted answer must
  // store the same course that was sent.
  entryCourse_ = course;
  removeChildByTag(kEntryPopTag);
  PopupDescription description;
  description.frame = "popupA.png";
  description.centre = screenCentre();
  description.parts = {line(EventCourses::info(course).name, 18, kEntryBrown, {0, 125})};
  const std::vector<EventTexts::Line> lines = EventTexts::entryLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    // Five lines, 14 apart and starting 118 left of the centre; the last one sits at 85 - 56 = 29,
    // above the question at -20.
    PopupDescription::Text text = line(lines[i].text, 12, lines[i].red ? eng::colors::kRed : eng::colors::kBlack,
                                       {-118, 85 - 14 * static_cast<float>(i)});
    // Anchored at the left edge, so lines of different length begin at the same place.
    text.anchor = {0, 0.5f};
    description.parts.push_back(text);
  }
  description.parts.push_back(line(EventTexts::entryQuestion(), 18, kEntryBrown, {0, -20}));
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -90};
  description.buttonsTag = kEntryMenuTag;
  description.answer = [this](bool yes) { pushEntryBtn(yes); };
  auto popup = PopupBuilder::build(description);
  // The courses already rest (the press that opened it turned them off).
  if (!popup || !openPopup(popup, kPopupZ, kEntryPopTag, {})) {
    eng::log("entry popup pictures are missing");
    // Without the popup there is no button to answer no with, so the courses are given back here.
    setCourseMenuEnabled(true);
  }
}

// Both answers close the confirmation. No returns to the courses; yes puts up the loading state
// and sends the request after kEntryDelay.
void OptionLayer::pushEntryBtn(bool yes) {
  playEffect("click2.mp3");
  // The pressed button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kEntryPopTag);
  modals().close(kPopupKind);
  if (!yes) return setCourseMenuEnabled(true);
  // Started ahead of the timer, so the loading state covers the delay as well as the request
  // itself.
  myHttpReqStart();
  scheduleOnce([this](float) { eventEntry(); }, kEntryDelay, "eventEntry");
}

void OptionLayer::eventEntry() {
  sendRequest(Endpoints::eventEntry, EventEntry::body(Settings::get(SettingsKeys::ownerNo), entryCourse_),
              [this](const ServerAnswer& answer) { eventEntryCB(answer); });
}

// A failed entry leaves the chooser disabled: the title bar's close button leads back.
void OptionLayer::eventEntryCB(const ServerAnswer& answer) {
  // Ended before the outcome is looked at, so the loading state is closed on both paths before
  // another popup opens.
  myHttpReqEnd();
  if (const int code = EventEntry::popupFor(answer); code != 0) return ErrPop(code);
  // Must come before the popup below: closing that rebuilds the event page from these settings,
  // and without them the page would offer the entry again.
  EventEntry::store(entryCourse_);
  eng::log("event entry => %d", EventCourses::number(entryCourse_));
  entryDonePop();
}

void OptionLayer::entryDonePop() {
  PopupDescription description;
  description.frame = "popupB.png";
  description.centre = screenCentre();
  description.parts = {line(EventTexts::entryDone(), 18, eng::colors::kBlack, {0, 25})};
  description.buttonsOffset = {0, -40};
  description.buttonsTag = kEntryDoneMenuTag;
  // Either value of the answer leads to the same place, so it is ignored.
  description.answer = [this](bool) { refreshEvent(); };
  auto popup = PopupBuilder::build(description);
  if (!popup || !openPopup(popup, kPopupZ, kEntryDoneTag, {})) {
    eng::log("entry popup pictures are missing");
    // The entry is already accepted and stored, so the page is renewed even when its popup cannot
    // be shown.
    refreshEvent();
  }
}

void OptionLayer::refreshEvent() {
  // The OK button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kEntryDoneTag);
  modals().close(kPopupKind);
  eventRankView();
}

// --- Course rankings --------------------------------------------------------

void OptionLayer::popRankingSelect() {
  const EventState state = EventState::stored();
  const EventTexts::Heading heading = EventTexts::rankingHeading(state.status, state.course);
  const auto chooser = openChooser(heading.title, heading.sub);
  if (!chooser) return;
  addCourseMenu(
      *chooser, [](EventCourses::Course) { return true; },
      [this](EventCourses::Course course) { eventRankPop(course); });
}
