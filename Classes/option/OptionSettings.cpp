// The settings popup of the options scene: owner name, ID, sound and push switches.
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TextBox.h"
#include "option/OptionLayer.h"
#include "option/OptionNameRule.h"
#include "option/OptionSwitches.h"
#include "option/OptionTexts.h"
#include "option/OwnerNameChange.h"
#include "server/Endpoint.h"
#include "server/ServerCall.h"
#include "shell/GameFont.h"
#include "shell/PopupBuilder.h"
#include "shell/MenuBar.h"
#include "store/SettingsKeys.h"

namespace {

const eng::Color3B kBrown{41, 0, 0};
// Row heights from top to bottom, without the tall screen's shift; optionView adds up() to each.
constexpr float kNicknameY = 318;
constexpr float kNameBoxY = 288;
constexpr float kNameBoxX = -45;  // from the centre, leaving room for the farm's name
constexpr float kFarmNameX = 95;
constexpr float kNameButtonY = 250;
constexpr float kHintY = 218;
constexpr float kIdY = 194;
constexpr float kLineY = 174;
constexpr float kSoundY = 134;
constexpr float kPushY = 76;
constexpr float kRowLabelX = -140;  // left edge
constexpr float kRowIconX = 20;
// The switch, a little smaller, between the icon and the frame's right border.
constexpr float kRowSwitchX = 90;
constexpr float kRowSwitchScale = 0.9f;

// Returns the label so that a caller can still adjust it, as addSwitchRow does with the anchor.
std::shared_ptr<eng::Label> addLabel(eng::Node& parent, const std::string& text, float size, const eng::Color3B& colour,
                                     const eng::Vec2& at, int tag) {
  auto label = eng::Label::create(text, kGameFont, size);
  label->setColor(colour);
  label->setPosition(at);
  parent.addChild(label, 2, tag);
  return label;
}

// Pictures count on as 1 and off as 2: "speaker%02d.png" gives speaker01.png with the sound on and
// speaker02.png with it off.
std::string numbered(const char* format, bool on) {
  char name[32];
  std::snprintf(name, sizeof name, format, on ? 1 : 2);
  return name;
}

}  // namespace

// Builds the popup from the current flags and stored settings each time, so the other methods
// refresh it by calling this again. It is put together outside the scene and shown at the end.
void OptionLayer::optionView() {
  removeChildByTag(kScreenTag);
  auto popup = buildScreen("titlebar09_1.png", true);
  if (!popup) return;
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  addLabel(*popup, OptionTexts::nicknameLabel(japanese_), 20, kBrown, {cx, kNicknameY + up()}, kNicknameTag);
  // Without the name row the popup is not shown at all, whereas a switch row lacking its pictures
  // is merely left out.
  if (!addNameRow(*popup, up())) return;
  addLabel(*popup, OptionTexts::nameHint(japanese_), 14, eng::colors::kRed, {cx, kHintY + up()}, kHintTag);
  addLabel(*popup, OptionTexts::ownerId(Settings::get(SettingsKeys::ownerNo)), 18, kBrown, {cx, kIdY + up()}, kIdTag);
  if (auto line = eng::Sprite::create("line.png")) {
    line->setPosition(cx, kLineY + up());
    popup->addChild(line, 1, kLineTag);
  }
  addSwitchRow(*popup, kSoundY + up(), true);
  addSwitchRow(*popup, kPushY + up(), false);
  // The popup's buttons and name box work, and the menu bar; the scene's own touch
  // handling rests.
  keepMenuBarLive(kSettingsKind);
  // The popup takes kScreenTag like the other screens; pushBtn and pushOnOff find it by that tag.
  modals().open({.kind = kSettingsKind,
                 .node = popup,
                 .zOrder = kScreenZ,
                 .tag = kScreenTag,
                 .back = eng::ModalLayer::Back::ToScene});
}

bool OptionLayer::addNameRow(eng::Node& popup, float shift) {
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const std::string stem = OptionTexts::nameButtonStem(japanese_);
  auto box = eng::TextBox::create(eng::Size(186, 30), "nyuryoku.png");
  auto button = eng::MenuItemImage::create(stem + ".png", stem + "_.png", [this](eng::MenuItemImage*) { pushBtn(); });
  // Checked before anything is added, so a failure leaves the popup without half a row.
  if (!box || !button) {
    eng::log("settings popup pictures are missing");
    return false;
  }
  const std::string owner = Settings::get(SettingsKeys::owner);
  // The current name is both text and placeholder, so it still shows when the player empties the
  // box; an emptied box nevertheless counts as an empty name in pushBtn.
  box->setPlaceholder(owner);
  // The box takes 20 characters in either language; the shorter Japanese limit of 10 is enforced
  // by OptionNameRule when the button is pushed.
  box->setMaxLength(kNameMaxLength);
  box->setText(owner);
  box->setFontName(kGameFont);
  box->setFontSize(10);
  box->setFontColor(eng::colors::kBlack);
  box->setReturnType(eng::ReturnKeyType::Done);
  box->setPosition(cx + kNameBoxX, kNameBoxY + shift);
  popup.addChild(box, 2, kNameBoxTag);
  addLabel(popup, OptionTexts::farmName(japanese_), 20, eng::colors::kBlack, {cx + kFarmNameX, kNameBoxY + shift},
           kFarmNameTag);
  auto menu = eng::Menu::create({button});
  menu->setPosition(cx, kNameButtonY + shift);
  popup.addChild(menu, 2, kNameMenuTag);
  return true;
}

// Serves both rows: `sound` picks the flag, pictures, label and tags, and is handed on to
// pushOnOff by the switch.
bool OptionLayer::addSwitchRow(eng::Node& popup, float y, bool sound) {
  const float cx = eng::Director::shared().getVisibleSize().width / 2;
  const bool on = sound ? soundOn_ : pushOn_;
  auto icon = eng::Sprite::create(numbered(sound ? "speaker%02d.png" : "tsuchi%02d.png", on));
  auto button = PopupBuilder::onOffSwitch(on, [this, sound] { pushOnOff(sound); });
  if (!icon || !button) {
    eng::log("settings switch pictures are missing");
    return false;
  }
  // Anchored at the left edge so that both labels begin at the same x, however long their texts
  // are.
  addLabel(popup, sound ? OptionTexts::soundLabel(japanese_) : OptionTexts::pushLabel(japanese_), 18, kBrown,
           {cx + kRowLabelX, y}, sound ? kSoundLabelTag : kPushLabelTag)
      ->setAnchorPoint({0, 0.5f});
  icon->setPosition(cx + kRowIconX, y);
  popup.addChild(icon, 2, sound ? kSoundIconTag : kPushIconTag);
  button->setScale(kRowSwitchScale);
  auto menu = eng::Menu::create({button});
  menu->setPosition(cx + kRowSwitchX, y);
  popup.addChild(menu, 2, sound ? kSoundMenuTag : kPushMenuTag);
  return true;
}

void OptionLayer::pushOnOff(bool sound) {
  // The click belongs to the flag as it was: turning sound off still clicks.
  playEffect("click2.mp3");
  // The popup is rebuilt rather than altered in place; optionView below draws icon and switch from
  // the new flag and fills the name box from the settings again.
  removeChildByTag(kScreenTag);
  if (sound) {
    // The flag has to change before the menu bar is made again, because the bar receives it on
    // creation.
    soundOn_ = OptionSwitches::flipSound(soundOn_);
    // The menu bar plays its click by the scene's flag; it follows the switch.
    removeChildByTag(MenuBar::kTag);
    if (auto bar = MenuBar::create(SceneKind::Option, soundOn_)) addChild(bar, MenuBar::kZOrder, MenuBar::kTag);
  } else {
    pushOn_ = OptionSwitches::flipPush(pushOn_);
  }
  optionView();
}

void OptionLayer::pushBtn() {
  playEffect("click2.mp3");
  const auto screen = getChildByTag(kScreenTag);
  const auto box = screen ? screen->getChildByTag<eng::TextBox>(kNameBoxTag) : nullptr;
  // Copied to a member because the popup and its box are gone by the time ownerNameChange runs. A
  // missing box counts as an empty name.
  nameText_ = box ? box->getText() : std::string();
  // A refused name returns before the popup is removed, so no request goes out and the settings
  // stay in the scene.
  if (const int code = OptionNameRule::errorCode(nameText_, japanese_); code != 0) {
    ErrPop(code);
    return;
  }
  removeChildByTag(kScreenTag);
  myHttpReqStart();
  scheduleOnce([this](float) { ownerNameChange(); }, kNameChangeDelay, "ownerNameChange");
}

// The order counts: storeName runs before the request leaves, nameSent not until an answer without
// an error code has come back.
void OptionLayer::ownerNameChange() {
  OwnerNameChange::storeName(nameText_);
  sendRequest(Endpoints::ownerName, OwnerNameChange::body(Settings::get(SettingsKeys::ownerNo), nameText_),
              [this](const ServerAnswer& answer) { ownerNameChangeCB(answer); });
}

void OptionLayer::ownerNameChangeCB(const ServerAnswer& answer) {
  myHttpReqEnd();
  if (const int code = OwnerNameChange::popupFor(answer); code != 0) {
    ErrPop(code);
    return;
  }
  OwnerNameChange::nameSent();
  // pushBtn took the popup away before sending, so it is built anew here; after an error this is
  // not reached.
  optionView();
}
